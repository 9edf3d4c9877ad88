/*
 * Exchanges an Apple credential at the repository for a response that the session signs in with.
 * Outcomes are noted in locals during the try block and shown after it, because a catch handler
 * cannot co_await. Busy covers the exchange and the suspended-account sheet, but is cleared before
 * the general failure sheet opens.
 */
#include "app/features/auth/presentation/widgets/apple_button.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/network/api_exception.h"
#include "app/core/session/session.h"
#include "app/core/widgets/account_suspended_sheet.h"
#include "app/core/widgets/feedback.h"
#include "app/features/auth/data/apple_auth.h"
#include "app/features/auth/data/auth_repository.h"
#include "app/features/auth/presentation/widgets/social_sheets.h"
#include "framework/async/settle.h"

#include <QPointer>

QString AppleButtonModel::label() const { return l10n().accountsTexts().continueWithApple(); }
QString AppleButtonModel::glyph() const { return QString::fromUtf16(kAppleGlyph); }

void AppleButtonModel::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    emit busyChanged();
}

QCoro::QmlTask AppleButtonModel::signIn() { return fw::settle(runSignIn(), "[kivora.apple] sign-in"); }

QCoro::Task<void> AppleButtonModel::runSignIn() {
    if (busy_ || !container()) co_return;
    // The container is kept in a local because the session is read from it after waits during
    // which this object may be destroyed.
    fw::ProviderContainer* container = this->container();
    const auto apple = container->read(appleAuthProvider);
    const auto repository = container->read(authRepositoryProvider);
    const AppLanguage language = container->read(languageProvider);
    // Becomes null when the model is destroyed; after the first wait the model is reached only
    // through it.
    QPointer<AppleButtonModel> self(this);
    setBusy(true);

    bool failureSheet = false;
    std::optional<ApiException> refusal;
    std::exception_ptr refusalPtr;
    try {
        const std::optional<AppleCredential> credential = co_await apple->credential();
        // No credential is not a failure: nothing is sent, no sheet is asked for, and the run goes
        // on to clear busy.
        if (credential) {
            AuthResponse response =
                co_await repository->apple(credential->authorizationCode, credential->familyName, credential->givenName,
                                           credential->identityToken, languageCode(language));
            logAppleSignIn(QStringLiteral("session"),
                           QStringLiteral("signIn ok user_id=") + QString::number(response.user.id));
            const auto session = container->read(sessionProvider.notifier());
            // The model is not checked first, so the session is signed in even when the button has
            // gone meanwhile.
            co_await session->signIn(std::move(response));
        }
    } catch (const ApiException& e) {
        // A missing status or message is written as "-": a refusal with code X and neither of them
        // gives "status=- code=X message=-".
        logAppleSignIn(QStringLiteral("ui"),
                       QStringLiteral("server rejected status=") +
                           (e.statusCode() ? QString::number(*e.statusCode()) : QStringLiteral("-")) +
                           QStringLiteral(" code=") + e.code() + QStringLiteral(" message=") +
                           e.message().value_or(QStringLiteral("-")));
        // The caught reference ends with the handler, so a copy is kept for its code and the
        // pointer for the toast.
        refusal = e;
        refusalPtr = std::current_exception();
    } catch (const AppleSignInFailed& e) {
        logAppleSignIn(QStringLiteral("ui"), QStringLiteral("AppleSignInFailed code=") + e.reason(), true);
        failureSheet = true;
    } catch (...) {
        // Only the part before the first colon is logged: "Timeout: no reply" becomes "unexpected
        // Timeout".
        logAppleSignIn(QStringLiteral("ui"),
                       QStringLiteral("unexpected ") + fw::describe(std::current_exception()).section(u':', 0, 0),
                       true);
        failureSheet = true;
    }

    std::exception_ptr sheetError;
    if (refusal && self) {
        try {
            if (refusal->code() == kAccountSuspended) co_await showAccountSuspendedSheet(self, *refusal);
            else Toast::failure(self, refusalPtr);
        } catch (...) { sheetError = std::current_exception(); }
    }
    if (!self) co_return;
    self->setBusy(false);
    // Raised only after busy is cleared, since leaving earlier would keep the button blocked:
    // runSignIn returns at once while busy.
    if (sheetError) std::rethrow_exception(sheetError);
    if (failureSheet) {
        const auto texts = catalogFor(self);
        co_await showSocialSheet(self, QString::fromUtf16(kAppleGlyph), texts->accountsTexts().appleFailed(),
                                 texts->accountsTexts().appleFailedBody());
    }
}
