#include "app/features/auth/application/session_bridge.h"

#include <QDebug>

// Stand-in until the session lands: the answer is not kept and nobody is signed in or out.
QCoro::Task<void> sessionSignIn(fw::ProviderContainer&, AuthResponse response) {
    qDebug().noquote() << QStringLiteral("[kivora.auth] no session to sign in user_id=") + QString::number(response.user.id);
    co_return;
}

QCoro::Task<void> sessionSignOut(fw::ProviderContainer&) {
    qDebug().noquote() << QStringLiteral("[kivora.auth] no session to sign out");
    co_return;
}
