/*
 * Runs a two-step form that changes an account's phone number or e-mail address: runSend requests
 * a code for the new address, and runConfirm exchanges the code for the updated user. The step is
 * not stored separately: sentTo_ is empty in the address step and holds the address in the code
 * step. Both steps share submit_, so its errors are routed by step, to the address field and
 * generalError or to codeError. Resends go through entry_ instead. The route pattern sets kind_,
 * which selects the validator, the texts, the cooldown key and the repository call.
 */
#include "app/features/profile/presentation/change_contact_screen.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/profile_repository.h"
#include "app/core/session/session.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/phone_mask.h"
#include "app/core/widgets/feedback.h"
#include "app/core/widgets/phone_field.h"
#include "framework/async/settle.h"

ContactKind contactKindOf(const QString& routePattern) {
    return routePattern == QLatin1String("/profile/email") ? ContactKind::email : ContactKind::phone;
}

// One key per kind keeps the two waits apart. The phone key says "sms" whichever channel carries
// the code.
QString contactCooldownKey(ContactKind kind) {
    return kind == ContactKind::email ? QStringLiteral("change:email") : QStringLiteral("change:sms");
}

QString contactAddress(ContactKind kind, const QString& text) {
    return kind == ContactKind::email ? text.trimmed() : PhoneField::toE164(text);
}

// Members are built in the order the header declares them, so address_ exists before validation_
// points to it, and validation_ before submit_ does.
ChangeContactScreenModel::ChangeContactScreenModel(QObject* parent)
    : L10nViewModel(parent), validation_{&address_}, submit_(this, &validation_), entry_(new CodeEntryModel(this)) {
    entry_->follow(this, &ChangeContactScreenModel::changed);
    // The sources are functions, not values, because kind_ and the step can change after
    // construction.
    entry_->setCooldownKeySource([this] { return contactCooldownKey(kind_); });
    entry_->setErrorSource([this] { return codeError(); });
    entry_->setChannel(PhoneChannel::whatsapp);
    entry_->setResend([this](std::optional<PhoneChannel> via) {
        return fw::settle(runResend(via), "[kivora.profile] contact resend");
    });
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        address_.setLabel(byEmail() ? l10n().accountsTexts().fieldNewEmail() : l10n().accountsTexts().fieldNewPhone());
        emit changed();
    });
    // The dialog opens on an empty field: leaving it untouched says nothing until the user types or sends.
    address_.setValidatesOnFocusLoss(false);
    // From the first edit on, leaving the field validates it; nothing here switches that off
    // again.
    connect(&address_, &FieldState::edited, this, [this] { address_.setValidatesOnFocusLoss(true); });
    connect(&submit_, &FormSubmit::changed, this, [this] {
        // Under the address only in its own step: a confirm refusal shows in the code step.
        address_.setServerError(codeStep() ? std::nullopt : submit_.fieldError(addressField()));
        emit changed();
    });
}

void ChangeContactScreenModel::setPattern(const QString& pattern) {
    if (pattern_ == pattern) return;
    pattern_ = pattern;
    kind_ = contactKindOf(pattern);
    // The validator and the label depend on the kind, so both are replaced along with it.
    address_.setValidator(byEmail() ? Validators::email(catalog()) : PhoneField::validator(catalog()));
    address_.setLabel(byEmail() ? l10n().accountsTexts().fieldNewEmail() : l10n().accountsTexts().fieldNewPhone());
    // E-mail has no channel. For a phone, channel() falls back to WhatsApp if the entry holds
    // none.
    entry_->setChannel(byEmail() ? std::nullopt : std::optional(channel()));
    emit changed();
}

void ChangeContactScreenModel::onPageSet() {
    if (page()) setPattern(page()->state().pattern);
}

void ChangeContactScreenModel::onContainerReady() {
    // The title says "add" or "change" depending on the user's present contact, so a session
    // change must refresh it.
    watch(sessionProvider, [this] { emit changed(); });
    watch(otpCooldownsProvider, [this] { emit changed(); });
    emit changed();
}

// The name under which submit_ is asked for an error about the address.
QString ChangeContactScreenModel::addressField() const {
    return byEmail() ? QStringLiteral("email") : QStringLiteral("phone");
}

std::optional<QString> ChangeContactScreenModel::currentContact() const {
    if (!container()) return std::nullopt;
    const auto u = read(sessionProvider.notifier())->user();
    if (!u) return std::nullopt;
    // An empty string counts as no contact, so the title then offers to add one.
    const auto& c = byEmail() ? u->email : u->phone;
    return c && !c->isEmpty() ? c : std::nullopt;
}

QString ChangeContactScreenModel::title() const {
    const bool has = currentContact().has_value();
    if (byEmail()) return has ? l10n().accountsTexts().changeEmailTitle() : l10n().profileTexts().addEmailTitle();
    return has ? l10n().accountsTexts().changePhoneTitle() : l10n().profileTexts().addPhoneTitle();
}

QString ChangeContactScreenModel::heading() const {
    return codeStep() ? l10n().accountsTexts().verifyTitle() : title();
}

QString ChangeContactScreenModel::subtitle() const {
    if (!sentTo_)
        return byEmail() ? l10n().accountsTexts().changeContactSubtitle()
                         : l10n().accountsTexts().changePhoneSubtitle();
    // The e-mail address is shown in full, while the phone number below goes through maskPhone.
    if (byEmail()) return l10n().profileTexts().verifySentTo(isolateLtr(*sentTo_));
    // The number never breaks across lines.
    const QString shown = isolateLtr(maskPhone(*sentTo_).replace(QChar(u' '), QChar(0x00A0)));
    return channel() == PhoneChannel::sms ? l10n().profileTexts().codeSentSms(shown)
                                          : l10n().profileTexts().codeSentWhatsapp(shown);
}

QString ChangeContactScreenModel::badgeGlyph() const {
    if (byEmail()) return Icon::text(Icon::EmailOutline);
    // Before a code is sent no channel has been used yet, so the badge shows a plain phone.
    if (!codeStep()) return Icon::text(Icon::Cellphone);
    return Icon::text(channel() == PhoneChannel::sms ? Icon::MessageText : Icon::Whatsapp);
}

// Looks for the most specific reason first: an error on the code, then one on the address, then
// whatever error the submit holds. Empty in the address step.
QString ChangeContactScreenModel::codeError() const {
    if (!codeStep()) return {};
    if (auto e = submit_.fieldError(QStringLiteral("code"))) return *e;
    // A refusal that names only the address still says why the code was not taken.
    if (auto e = submit_.fieldError(addressField())) return *e;
    return submit_.error() ? submit_.error()->displayMessage(l10n()) : QString();
}

QString ChangeContactScreenModel::generalError() const {
    // In the code step codeError reports the failure, so showing it here would repeat it.
    if (codeStep()) return {};
    return submit_.generalError({QStringLiteral("email"), QStringLiteral("phone")}, l10n()).value_or(QString());
}

void ChangeContactScreenModel::editCode(const QString& code) {
    // Text the entry already holds is not passed on, so a control echoing its value back does not
    // count as an edit.
    if (entry_->text() != code) entry_->edit(code);
}

QCoro::QmlTask ChangeContactScreenModel::proceed() { return codeStep() ? confirm() : send(); }

QCoro::QmlTask ChangeContactScreenModel::send() { return fw::settle(runSend(), "[kivora.profile] contact code"); }

// Shared by the first send and the resend. It hands back the repository's task without waiting
// itself, and `via` matters only for a phone.
QCoro::Task<ApiResponse<OtpTiming>> ChangeContactScreenModel::requestCode(const QString& address,
                                                                          std::optional<PhoneChannel> via) {
    auto repo = read(profileRepositoryProvider);
    return kind_ == ContactKind::email ? repo->requestEmailChange(address) : repo->requestPhoneChange(address, via);
}

void ChangeContactScreenModel::codeSent(const ApiResponse<OtpTiming>& answer, std::optional<PhoneChannel> via) {
    // Takes both the channel the answer names and the one asked for. The subtitle and the badge
    // read the result through channel().
    if (kind_ == ContactKind::phone) entry_->setChannel(CodeEntryModel::usedChannel(answer.data.via, via));
}

QCoro::Task<void> ChangeContactScreenModel::runSend() {
    if (!container()) co_return;
    // The model can be destroyed while a request runs; the guard tells whether members may still
    // be touched afterwards.
    auto guard = aliveGuard();
    co_await submit_.submit([&]() -> QCoro::Task<void> {
        // Address, key and cooldowns are fetched before the wait, because the model may be gone
        // after it.
        const QString address = contactAddress(kind_, address_.text());
        const QString key = contactCooldownKey(kind_);
        auto cooldowns = read(otpCooldownsProvider.notifier());
        const auto answer = co_await requestCode(address, std::nullopt);
        // Recorded before the guard is checked: the code has been sent, so the wait applies even
        // if the page has closed.
        cooldowns->sent(key, answer.data.resendAfterSeconds);
        if (!guard) co_return;
        codeSent(answer, std::nullopt);
        // Moves the form to the code step. It stores the address that was submitted, not the
        // field's present text. A failed request throws before this, so the form stays in the
        // address step.
        sentTo_ = address;
    });
    if (guard) emit changed();
}

QCoro::QmlTask ChangeContactScreenModel::confirm() {
    return fw::settle(runConfirm(), "[kivora.profile] contact confirm");
}

QCoro::Task<void> ChangeContactScreenModel::runConfirm() {
    if (!container() || !codeStep()) co_return;
    auto guard = aliveGuard();
    // Set only after the session has the new user, so the code after the submit can tell success
    // from refusal.
    bool saved = false;
    co_await submit_.submit(
        [&]() -> QCoro::Task<void> {
            auto repo = read(profileRepositoryProvider);
            auto session = read(sessionProvider.notifier());
            try {
                // The boxes hold Western digits: sent unchanged.
                const QString code = entry_->text();
                User user =
                    byEmail() ? co_await repo->confirmEmailChange(code) : co_await repo->confirmPhoneChange(code);
                // Not guarded: the account has already changed, so the session must learn of it
                // even if the page has closed.
                session->updateUser(std::move(user));
                saved = true;
            } catch (const ApiException&) {
                // Empties the boxes for another try. The exception is thrown on so that submit_
                // can record it and codeError can show it.
                if (guard) entry_->setText(QString());
                throw;
            }
        },
        false);
    if (!guard || !saved) co_return;
    playHaptic(this, fw::HapticKind::medium);
    Toast::success(this, l10n().profileTexts().changesSaved());
    // Comes last, since the page closes on this signal.
    emit done();
}

QCoro::QmlTask ChangeContactScreenModel::resend(const QString& via) { return entry_->resend(via); }

QCoro::Task<void> ChangeContactScreenModel::runResend(std::optional<PhoneChannel> via) {
    if (!sentTo_ || !container()) co_return;
    // The address is copied from sentTo_, so the resend goes where the first code went, even if
    // changeAddress() clears sentTo_ meanwhile.
    co_await sendCode<OtpTiming>(
        *entry_, [this, address = *sentTo_, via] { return requestCode(address, via); },
        [this, via](const ApiResponse<OtpTiming>& answer) {
            codeSent(answer, via);
            Toast::success(this, l10n().profileTexts().verifyCodeSent());
        });
}

void ChangeContactScreenModel::changeAddress() {
    sentTo_.reset();
    entry_->setText(QString());
    // Errors are routed by step, so a code refusal left in submit_ would now turn up in the
    // address step.
    submit_.clearError();
    emit changed();
}
