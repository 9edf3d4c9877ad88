#pragma once
// The small pieces every entry view shares: the one-line sentence, the status pill, the amount with its discount
// line and the money-flow badge's colours.
#include "app/core/l10n/app_language.h"
#include "app/core/records/debt_models.h"
#include "app/core/theme/app_theme.h"

#include <QColor>
#include <QString>
#include <optional>

class AppLocalizations;

// The sentence of an entry; {name} is the other party's name as given.
QString entrySentence(const AppLocalizations& l10n, const Entry& entry, const QString& name);

// A foreground on a background.
struct Tone {
    QColor background;
    QColor foreground;
    bool operator==(const Tone&) const = default;
};
// The high surface-container colour under the on-surface-variant colour.
Tone neutralTone(const ThemeData& theme);

struct EntryStatusInfo {
    QString label;
    Tone tone;
    bool operator==(const EntryStatusInfo&) const = default;
};
EntryStatusInfo entryStatusInfo(const AppLocalizations& l10n, const ThemeData& theme, EntryStatus status);

struct EntryAmountParts {
    Money main;
    // "Discount: {amount}", only at 1 minor unit or more and not forgive-only.
    std::optional<QString> discountLine;
    bool operator==(const EntryAmountParts&) const = default;
};
EntryAmountParts entryAmountParts(const AppLocalizations& l10n, AppLanguage language, const Entry& entry);

// The badge's colours: green for incoming, red for outgoing, neutral when muted.
Tone flowTone(const ThemeData& theme, MoneyFlow direction, bool muted);
// The arrow of a direction.
QString flowGlyph(MoneyFlow direction);
