/*
 * Builds the menu for one debt row. offer() keeps the row's QR flag and replaces the whole action
 * list, and a change of texts runs offer() again with the flag it kept.
 */
#include "app/features/debts/presentation/desktop/debt_context_actions.h"

#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/theme/generated/icon.h"

QList<UiAction> debtContextActions(const AppLocalizations& l10n, bool canReceiveByQr) {
    QList<UiAction> actions{{QStringLiteral("open"), l10n.homeTexts().desktopOpen(), Icon::text(Icon::OpenInNew)}};
    if (canReceiveByQr)
        actions.append(
            {QStringLiteral("receiveByQr"), l10n.receiptsTexts().receiveByQrAction(), Icon::text(Icon::Qrcode)});
    actions.append({QStringLiteral("statement"), l10n.detailTexts().moreStatement(), Icon::text(Icon::TextBoxOutline)});
    return actions;
}

DebtContextActions::DebtContextActions(QObject* parent) : L10nViewModel(parent), actions_(new ActionList(this)) {
    // Labels are fixed strings once the list is built, so new texts need a new list. Before the
    // first offer() the flag is false and the QR action stays out.
    connect(this, &L10nViewModel::textsChanged, this, [this] { offer(canReceiveByQr_); });
}

void DebtContextActions::offer(bool canReceiveByQr) {
    canReceiveByQr_ = canReceiveByQr;
    actions_->setActions(debtContextActions(l10n(), canReceiveByQr));
}
