#include "app/features/invitations/presentation/invitation_card.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/utils/bidi.h"
#include "app/features/invitations/application/text_share.h"

InvitationCardModel::InvitationCardModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &InvitationCardModel::changed);
}

QVariant InvitationCardModel::debtValue() const { return debt_ ? QVariant::fromValue(*debt_) : QVariant(); }

void InvitationCardModel::setDebtValue(const QVariant& value) {
    setDebt(value.canConvert<Debt>() ? std::optional(value.value<Debt>()) : std::nullopt);
}

void InvitationCardModel::setDebt(std::optional<Debt> debt) {
    debt_ = std::move(debt);
    emit changed();
}

bool InvitationCardModel::shown() const { return debt_ && debt_->otherParty.isInvited; }
QString InvitationCardModel::title() const { return shown() ? l10n().inviteCardTitle(isolate(debt_->otherParty.name)) : QString(); }
QString InvitationCardModel::body() const { return shown() ? l10n().inviteCardBody() : QString(); }
bool InvitationCardModel::canResend() const {
    return shown() && debt_->permissions && debt_->permissions->canShareInvite && debt_->invitation &&
           debt_->invitation->shareText && !debt_->invitation->shareText->isEmpty();
}
bool InvitationCardModel::canRename() const { return shown() && debt_->permissions && debt_->permissions->canEditLabel; }
bool InvitationCardModel::canDelete() const { return shown() && debt_->permissions && debt_->permissions->canDelete; }

QCoro::QmlTask InvitationCardModel::resend() { return resendTask(); }

QCoro::Task<void> InvitationCardModel::resendTask() {
    if (!canResend()) co_return;
    co_await shareRightAfterCreate(this, *debt_);
}
