#include "app/features/auth/presentation/widgets/social_sheets.h"

#include "app/core/widgets/feedback.h"

QCoro::Task<void> showSocialSheet(QObject* context, QString glyph, QString title, QString message) {
    co_await showAppSheet<QVariant>(context, QUrl(QStringLiteral("qrc:/qt/qml/Kivora/Auth/widgets/SocialSignInSheet.qml")),
                                    {{QStringLiteral("glyph"), glyph},
                                     {QStringLiteral("title"), title},
                                     {QStringLiteral("message"), message}});
}
