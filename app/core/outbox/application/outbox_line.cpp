/*
 * Turns an outbox item into what its card shows, and picks the items that belong to a section. The
 * functions keep no state. The sentence and the tile amount use the same test for a discount
 * without a payment, so the two must change together.
 */
#include "app/core/outbox/application/outbox_line.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/utils/bidi.h"

AppLanguage outboxMoneyLanguage(const AppLocalizations& l10n) {
    const QString locale = l10n.localeName();
    // Only the exact names match, so "en_US" would fall through to ckb.
    if (locale == QLatin1String("ar")) return AppLanguage::ar;
    if (locale == QLatin1String("en")) return AppLanguage::en;
    return AppLanguage::ckb;
}

QString outboxLine(const AppLocalizations& l10n, const OutboxItem& item) {
    const OutboxDisplay& d = item.display;
    if (item.kind == OutboxKind::createDebt) return l10n.frameTexts().outboxNewDebt(isolate(d.name));
    const QString title = isolate(d.title.value_or(QString()));
    // The order of the tests matters, as a charge is settled before discounts are looked at. After
    // that, a discount of 500 with amount 0 or none reads as a discount, with amount 2000 as a
    // payment with a discount.
    if (d.entryKind == EntryKind::charge) return l10n.frameTexts().outboxMoreDebt(title);
    const bool noAmount = !d.amount || *d.amount == 0;
    if (d.discount > 0 && noAmount) return l10n.frameTexts().outboxDiscount(title);
    if (d.discount > 0)
        return l10n.frameTexts().outboxPaymentDiscount(title, d.discountMoney().display(outboxMoneyLanguage(l10n)));
    return l10n.frameTexts().outboxPayment(title);
}

std::optional<Money> outboxTileAmount(const OutboxDisplay& d) {
    if (d.discount > 0 && (!d.amount || *d.amount == 0)) return d.discountMoney();
    return d.money();
}

QString outboxErrorText(const AppLocalizations& l10n, const OutboxItem& item) {
    return displayDigits(item.errorMessage ? capServerText(*item.errorMessage) : l10n.frameTexts().errorUnknown());
}

QList<OutboxItem> filterOutboxItems(const QList<OutboxItem>& items, const std::optional<QSet<QString>>& debtIds) {
    if (!debtIds) return items;
    QList<OutboxItem> kept;
    for (const auto& i : items)
        if (i.debtId && debtIds->contains(*i.debtId)) kept.append(i);
    return kept;
}
