/*
 * Opens the one QML sheet shared by the social buttons, passing the texts as named properties, and
 * waits for it without using a result.
 */
#include "app/features/auth/presentation/widgets/social_sheets.h"

#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"

const QmlFile kSocialSignInSheet("Auth", "widgets/SocialSignInSheet.qml");

QCoro::Task<void> showSocialSheet(QObject* context, QString glyph, QString title, QString message) {
    co_await showAppSheet<QVariant>(
        context, kSocialSignInSheet,
        {{QStringLiteral("glyph"), glyph}, {QStringLiteral("title"), title}, {QStringLiteral("message"), message}});
}
