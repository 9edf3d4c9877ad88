/*
 * Turns a Google ID token into a session through the repository. A service that is not ready ends
 * the run with the unavailable sheet before busy is set. Later outcomes are noted in locals, as a
 * catch handler cannot co_await, and are shown once the try block is over. The suspended-account
 * sheet holds busy while open; the unavailable and failure sheets open with busy already cleared.
 */
#include "app/features/auth/presentation/widgets/google_button.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/network/api_exception.h"
#include "app/core/session/session.h"
#include "app/core/widgets/account_suspended_sheet.h"
#include "app/core/widgets/feedback.h"
#include "app/features/auth/data/auth_repository.h"
#include "app/features/auth/data/google_auth.h"
#include "app/features/auth/presentation/widgets/social_sheets.h"
#include "framework/async/settle.h"

#include <QDebug>

namespace {

enum class SheetKind { none, unavailable, failure };

QCoro::Task<void> showGoogleSheet(QObject* context, SheetKind kind) {
    // A successful run and one without a token both arrive here as none and must end without a
    // sheet.
    if (kind == SheetKind::none || !context) co_return;
    const auto texts = catalogFor(context);
    const bool unavailable = kind == SheetKind::unavailable;
    co_await showSocialSheet(
        context, QString::fromUtf16(kGoogleGlyph),
        unavailable ? texts->accountsTexts().googleUnavailableTitle() : texts->accountsTexts().googleFailed(),
        unavailable ? texts->accountsTexts().googleUnavailableBody() : texts->accountsTexts().googleFailedBody());
}

}  // namespace

QString GoogleButtonModel::label() const { return l10n().accountsTexts().continueWithGoogle(); }
QString GoogleButtonModel::glyph() const { return QString::fromUtf16(kGoogleGlyph); }

void GoogleButtonModel::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    emit busyChanged();
}

QCoro::QmlTask GoogleButtonModel::signIn() { return fw::settle(runSignIn(), "[kivora.google] sign-in"); }

QCoro::Task<void> GoogleButtonModel::runSignIn() {
    if (busy_ || !container()) co_return;
    fw::ProviderContainer* container = this->container();
    const std::shared_ptr<GoogleAuth> google = container->read(googleAuthProvider);
    // Any state but ready stops here, hidden included, so the token is never asked for from a
    // service that cannot give one.
    if (google->availability() != GoogleAvailability::ready) {
        co_await showGoogleSheet(this, SheetKind::unavailable);
        co_return;
    }
    // The waits below may outlast the model; this pointer turns null then, and each later use of
    // the model tests it first.
    QPointer<GoogleButtonModel> self(this);
    setBusy(true);

    SheetKind sheet = SheetKind::none;
    std::optional<ApiException> refusal;
    std::exception_ptr refusalPtr;
    try {
        // An empty result skips the exchange and leaves the sheet kind at none, so the run ends
        // quietly.
        const std::optional<QString> token = co_await google->idToken();
        if (token) {
            // The container lives for the whole run, longer than any screen.
            const auto repository = container->read(authRepositoryProvider);
            // Read after the token has arrived, so a language changed during the browser flow is
            // the one sent to the server.
            const AppLanguage language = container->read(languageProvider);
            AuthResponse response = co_await repository->google(*token, languageCode(language));
            // Signs in also when the screen has gone meanwhile.
            const auto session = container->read(sessionProvider.notifier());
            co_await session->signIn(std::move(response));
        }
    } catch (const GoogleUnavailable&) { sheet = SheetKind::unavailable; } catch (const ApiException& e) {
        // Kept beyond the handler: the copy is for choosing the display by its code, the exception
        // pointer is what the toast takes.
        refusal = e;
        refusalPtr = std::current_exception();
    } catch (...) {
        qDebug().noquote() << "[kivora.auth] Google sign-in failed:" << fw::describe(std::current_exception());
        sheet = SheetKind::failure;  // GoogleSignInFailed and anything else
    }

    if (refusal && refusal->code() == kAccountSuspended) {
        // Busy is held until the sheet is closed; an error there is raised again after busy is cleared.
        std::exception_ptr sheetError;
        if (self) {
            try {
                co_await showAccountSuspendedSheet(self, *refusal);
            } catch (...) { sheetError = std::current_exception(); }
        }
        // Tested a second time because the model may have been destroyed while the sheet was open.
        if (self) self->setBusy(false);
        if (sheetError) std::rethrow_exception(sheetError);
        co_return;
    }
    if (!self) co_return;
    self->setBusy(false);
    // A refusal leaves the sheet kind at none, so the toast is its only display.
    if (refusal) {
        Toast::failure(self, refusalPtr);
        co_return;
    }
    co_await showGoogleSheet(self, sheet);
}
