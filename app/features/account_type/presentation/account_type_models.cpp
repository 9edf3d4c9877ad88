/*
 * Carries out the choice of an account type, the change request and its cancellation for QML.
 * Words coming from QML are turned into an AccountType first; then a private coroutine calls the
 * actions object and reports back by signal, toast or error text. The models that save or send
 * refuse a second run while one is under way. A sheet, screen or context may be destroyed during
 * an await, so a QPointer is checked before the object is used again.
 */
#include "app/features/account_type/presentation/account_type_models.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/session/session.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"
#include "app/features/account_type/application/account_type_actions.h"
#include "app/features/account_type/application/account_type_texts.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"

#include <QPointer>
#include <QVariantMap>

namespace {
// The answer of a command that has nothing to do.
QCoro::Task<void> nothingToDo() { co_return; }

std::optional<AccountType> typeOf(const QString& word) {
    if (word == QLatin1String("personal")) return AccountType::personal;
    if (word == QLatin1String("business")) return AccountType::business;
    return std::nullopt;
}

const QmlFile kRequestSheet("AccountType", "RequestChangeSheet.qml");

}  // namespace

QCoro::Task<void> requestAccountTypeChange(QObject* context) {
    QPointer<QObject> guard(context);
    fw::ProviderContainer* c = containerFor(context);
    if (!c) co_return;
    const auto user = c->read(sessionProvider.notifier())->user();
    if (!user) co_return;
    const auto result = co_await showAppSheet<bool>(context, kRequestSheet,
                                                    {{QStringLiteral("currentType"), user->accountType.wire()}});
    // A sheet closed without a result counts as not sent. The context may have gone while the
    // sheet was open, and then there is nothing to show the toast on.
    if (result.value_or(false) && guard)
        Toast::success(guard, catalogFor(guard)->accountsTexts().accountTypeRequestSent());
}

QCoro::Task<void> cancelAccountTypeRequest(QObject* context) {
    QPointer<QObject> guard(context);
    fw::ProviderContainer* c = containerFor(context);
    if (!c) co_return;
    const auto catalog = catalogFor(context);
    const bool confirmed = co_await confirmSheet(
        context, catalog->accountsTexts().accountTypeCancelTitle(), catalog->accountsTexts().accountTypeCancelBody(),
        catalog->accountsTexts().accountTypeCancelRequest(), false, Icon::text(Icon::CloseCircleOutline));
    if (!confirmed || !guard) co_return;
    const auto actions = c->read(accountTypeActionsProvider);
    // The exception is kept past its handler so that one guard check covers both outcomes before
    // any toast. Only ApiException is held back; anything else leaves the coroutine to its caller.
    std::exception_ptr failure;
    bool noOpenRequest = false;
    try {
        co_await actions->cancelRequest();
    } catch (const ApiException& e) {
        failure = std::current_exception();
        // The code is read here, while e is at hand: an exception_ptr would have to be rethrown to
        // look inside.
        noOpenRequest = e.code() == QLatin1String("ACCOUNT_TYPE_REQUEST_NOT_FOUND");
    }
    if (!guard) co_return;
    if (!failure) {
        Toast::success(guard, catalogFor(guard)->accountsTexts().accountTypeCancelled());
        co_return;
    }
    Toast::failure(guard, failure);
    // The stale pending row goes once "/me" answers.
    if (noOpenRequest)
        fw::detach(c->read(sessionProvider.notifier())->refreshUser(), "[kivora.account_type] user re-read");
}

AccountTypeScreenState::AccountTypeScreenState(QObject* parent)
    : L10nViewModel(parent), submit_(new FormSubmit(this, nullptr)) {
    submit_->setParent(this);  // FormSubmit starts without a parent
    // One signal serves all the changing properties. It must also follow textsChanged, because
    // errorText is built from the current catalog at each read.
    connect(submit_, &FormSubmit::changed, this, &AccountTypeScreenState::changed);
    connect(this, &L10nViewModel::textsChanged, this, &AccountTypeScreenState::changed);
}

// chosen_ stays set after a successful save, so busy() is what ends the word: a tap on business
// reads "business" during the save and empty after it.
QString AccountTypeScreenState::savingType() const { return submit_->busy() && chosen_ ? chosen_->wire() : QString(); }

QString AccountTypeScreenState::errorText() const { return submit_->generalError({}, l10n()).value_or(QString()); }

QString AccountTypeScreenState::personalGlyph() const { return accountTypeGlyph(AccountType::personal); }

QCoro::QmlTask AccountTypeScreenState::choose(const QString& type) {
    const auto t = typeOf(type);
    // Both branches yield a task, so QML has something to await even for an unknown word.
    return fw::settle(t ? runChoose(*t) : nothingToDo(), "[kivora.account_type] choice");
}

QCoro::Task<void> AccountTypeScreenState::runChoose(AccountType type) {
    // Checked before chosen_ is touched; otherwise a second tap would move savingType to the other
    // card while the first type is still being saved.
    if (submit_->busy()) co_return;
    chosen_ = type;
    emit changed();
    QPointer<AccountTypeScreenState> self(this);
    co_await submit_->submit(
        [self, type]() -> QCoro::Task<void> {
            if (!self) co_return;
            const auto actions = self->read(accountTypeActionsProvider);
            try {
                co_await actions->choose(type);
            } catch (const ApiException&) {
                // Forget the refused type, then rethrow so that submit_ learns of the failure;
                // swallowed here, it would pass for a finished save.
                if (self) self->chosen_.reset();
                throw;
            }
        },
        false);
}

QCoro::QmlTask AccountTypeSheetModel::choose(const QString& type) {
    const auto t = typeOf(type);
    return fw::settle(t ? runChoose(*t) : nothingToDo(), "[kivora.account_type] sheet choice");
}

QCoro::Task<void> AccountTypeSheetModel::runChoose(AccountType type) {
    if (saving_) co_return;
    saving_ = type;
    emit changed();
    QPointer<AccountTypeSheetModel> self(this);
    const auto actions = read(accountTypeActionsProvider);
    std::exception_ptr failure;
    try {
        co_await actions->choose(type);
    } catch (const ApiException&) { failure = std::current_exception(); }
    if (!self) co_return;
    saving_.reset();
    emit changed();
    if (failure) {
        Toast::failure(this, failure);
        co_return;
    }
    // Emitted last, after saving_ is cleared: the receiver closes the sheet, which may take this
    // model with it.
    emit chosen(type.wire());
}

void AccountTypeTilesModel::onContainerReady() {
    // The session is reached through the container, so the watch can't start earlier; tiles()
    // returns an empty list until then.
    watch(sessionProvider, [this] { emit changed(); });
    connect(this, &L10nViewModel::textsChanged, this, &AccountTypeTilesModel::changed);
}

QList<AccountTypeTileView> AccountTypeTilesModel::tiles() const {
    if (!container()) return {};
    const auto user = read(sessionProvider.notifier())->user();
    if (!user) return {};
    QList<AccountTypeTileView> out;
    for (const AccountTypeTile& t : accountTypeTiles(l10n(), *user)) {
        // The word goes to QML and comes back through run(), so both places must agree:
        // cancelRequest becomes "cancel", which starts the cancellation, and none becomes "",
        // which matches no branch there.
        const char* action = t.action == AccountTypeTile::Action::cancelRequest   ? "cancel"
                             : t.action == AccountTypeTile::Action::requestChange ? "request"
                                                                                  : "";
        out.append({t.key, t.glyph, t.title, t.value, t.subtitle, QString::fromLatin1(action), t.mirrored});
    }
    return out;
}

void AccountTypeTilesModel::run(const QString& action) {
    if (action == QLatin1String("cancel")) fw::detach(cancelAccountTypeRequest(this), "[kivora.account_type] cancel");
    if (action == QLatin1String("request")) fw::detach(requestAccountTypeChange(this), "[kivora.account_type] request");
}

void RequestChangeSheetModel::setCurrentType(const QString& type) {
    const auto t = typeOf(type);
    // An unknown word keeps the current type. Title and glyph follow the target, the message the
    // current type: with "business" set, the title names personal and the message business.
    if (!t || *t == current_) return;
    current_ = *t;
    emit changed();
}

QString RequestChangeSheetModel::title() const {
    return l10n().accountsTexts().accountTypeRequestTitle(accountTypeLabel(l10n(), target()));
}

QString RequestChangeSheetModel::message() const {
    return l10n().accountsTexts().accountTypeRequestBody(accountTypeLabel(l10n(), current_));
}

QString RequestChangeSheetModel::glyph() const { return accountTypeGlyph(target()); }

QCoro::QmlTask RequestChangeSheetModel::send(const QString& reason) {
    return fw::settle(runSend(reason), "[kivora.account_type] change request");
}

QCoro::Task<void> RequestChangeSheetModel::runSend(QString reason) {
    if (busy_) co_return;
    busy_ = true;
    emit changed();
    // The cut comes before the trim, so leading blanks count towards the limit: ten spaces and 495
    // letters become 490 letters.
    const QString trimmed = reason.left(kReasonLimit).trimmed();
    const auto actions = read(accountTypeActionsProvider);
    QPointer<RequestChangeSheetModel> self(this);
    std::exception_ptr failure;
    try {
        co_await actions->requestChange(target(), trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed));
    } catch (const ApiException&) { failure = std::current_exception(); }
    if (!self) co_return;
    if (!failure) {
        emit sent();  // busy stays until the sheet closes
        co_return;
    }
    busy_ = false;
    emit changed();
    Toast::failure(this, failure);
}

QString AccountTypeGlyphs::personal() const { return accountTypeGlyph(AccountType::personal); }
QString AccountTypeGlyphs::business() const { return accountTypeGlyph(AccountType::business); }
