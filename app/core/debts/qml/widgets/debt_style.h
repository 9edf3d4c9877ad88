#pragma once
// What every screen says about a debt, in one place: who owes whom (sentence, icon, colour), its status chips,
// its type's label, icon and colours, its due text and its paid-back caption. Pure functions of the debt, the
// active catalog and the theme.
#include "app/core/l10n/app_language.h"
#include "app/core/money/money.h"
#include "app/core/records/debt_models.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/generated/icon.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

class AppLocalizations;

// The icon font's symbols that the debt screens share: each picture is one glyph everywhere (chips, due rows,
// activity tiles, cards).
enum class DebtStatusKind {
    notJoined,
    neverJoined,
    waiting,
    yourTurn,
    overdue,
    missed,
    settled,
    viewOnly,
    rejected,
    cancelled,
    deleted,
    waitingToSend,
    notSent
};
// The kinds' names as QML and fixtures use them ("notJoined", ...).
QString nameOf(DebtStatusKind kind);
std::optional<DebtStatusKind> debtStatusKindFromName(const QString& name);
inline constexpr DebtStatusKind kDebtStatusKinds[] = {
    DebtStatusKind::notJoined, DebtStatusKind::neverJoined, DebtStatusKind::waiting, DebtStatusKind::yourTurn,
    DebtStatusKind::overdue,   DebtStatusKind::missed,      DebtStatusKind::settled, DebtStatusKind::viewOnly,
    DebtStatusKind::rejected,  DebtStatusKind::cancelled,   DebtStatusKind::deleted, DebtStatusKind::waitingToSend,
    DebtStatusKind::notSent};

// A chip's colour family: its foreground drawn on its own soft background.
enum class ChipTone { neutral, success, warning, danger };
QString nameOf(ChipTone tone);

struct DebtChipStyle {
    DebtStatusKind kind;
    const char* key;  // the catalog member of the label
    ChipTone tone;
    char32_t glyph;
};
const DebtChipStyle& chipStyleOf(DebtStatusKind kind);
QString chipLabel(const AppLocalizations& l10n, DebtStatusKind kind);
// {foreground, background} of a tone in the theme.
struct ToneColors {
    QColor foreground;
    QColor background;
    bool operator==(const ToneColors&) const = default;
};
ToneColors toneColors(const ThemeData& theme, ChipTone tone);

BalanceDirection debtDirection(const Debt& debt);
QString debtDirectionSentence(const AppLocalizations& l10n, const Debt& debt);
// A glyph of the icon font.
char32_t debtDirectionIcon(const Debt& debt);
QColor balanceColor(const ThemeData& theme, BalanceDirection direction);
QColor debtDirectionColor(const ThemeData& theme, const Debt& debt);
// The main kind (if any), then viewOnly (if any).
QList<DebtStatusKind> debtStatusKinds(const Debt& debt);

struct DebtTypeStyle {
    char32_t icon = 0;
    QString label;
    TypeColors colors;

    static DebtTypeStyle of(const ThemeData& theme, const AppLocalizations& l10n, DebtType type);
    static QString labelOf(const AppLocalizations& l10n, DebtType type);
    static const char* labelKeyOf(DebtType type);
    static char32_t iconOf(DebtType type);
    static TypeColors colorsOf(const ThemeData& theme, DebtType type);
};

// The tile's corner radius and icon size for a tile side.
inline constexpr double kTypeTileRadius = 0.3;
inline constexpr double kTypeTileIcon = 0.52;

// The card glow, from the start edge to the end edge (callers mirror it right to left).
struct GlowStop {
    double position;
    QColor color;
    bool operator==(const GlowStop&) const = default;
};
QList<GlowStop> typeGlow(const ThemeData& theme, DebtType type);

// None when the debt has no due state (not active, or no next due date).
std::optional<QString> debtWhenLabel(const AppLocalizations& l10n, const Debt& debt);
QString paidBackCaption(const AppLocalizations& l10n, AppLanguage language, const Money& paid, const Money& total);
