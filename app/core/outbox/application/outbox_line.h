#pragma once
// What the waiting-to-send list says and shows of an item: its sentence, its amount, its error line, and which
// items a section keeps.
#include "app/core/l10n/app_language.h"
#include "app/core/outbox/domain/outbox_item.h"

#include <QSet>

class AppLocalizations;  // the generated catalog; its users include it

// The item's sentence in the catalog's language; names and titles are isolated, the discount is not.
QString outboxLine(const AppLocalizations& l10n, const OutboxItem& item);
// The discount alone when there is one and no amount (or 0), else the amount, else none.
std::optional<Money> outboxTileAmount(const OutboxDisplay& display);
// The stored message, or errorUnknown when there is none, digit-shaped.
QString outboxErrorText(const AppLocalizations& l10n, const OutboxItem& item);
// In stream order; no set keeps every item; an item without a debt id is in no set.
QList<OutboxItem> filterOutboxItems(const QList<OutboxItem>& items, const std::optional<QSet<QString>>& debtIds);
AppLanguage outboxMoneyLanguage(const AppLocalizations& l10n);
