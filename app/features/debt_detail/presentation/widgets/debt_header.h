#pragma once
// What the debt's header and info card say: the sentence of who owes whom, the repayment progress and its
// caption, the notes, the due box and the fact rows. Pure functions of the debt, the catalog and the theme.
#include "app/core/l10n/app_language.h"
#include "app/core/records/debt_models.h"
#include "app/core/theme/app_theme.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppLocalizations;

// The hero sentence: with an emphasised value, `sentence` holds the emphasis marker where `value` goes;
// otherwise it is the whole plain sentence. The business mark follows `badgeName` when set.
struct HeroSentence {
    QString sentence;
    QString value;
    bool emphasised = false;
    QColor valueColor;  // invalid: the normal text colour
    QString badgeName;
    bool operator==(const HeroSentence&) const = default;
};
HeroSentence heroSentence(const AppLocalizations& l10n, AppLanguage language, const ThemeData& theme, const Debt& debt);

// Active: the repaid share; settled: 1; otherwise none.
std::optional<double> progressValue(const Debt& debt);
QString progressCaption(const AppLocalizations& l10n, AppLanguage language, const Debt& debt);
// An active open account without a progress value.
bool showsOpenAccountNote(const Debt& debt);
// An active debt with amounts still waiting on either side.
bool showsPendingNote(const Debt& debt);

struct DueBox {
    bool overdue = false;
    QString first;
    QString second;  // empty: one line
    bool operator==(const DueBox&) const = default;
};
// Only for an active debt with a short due label or a next due date.
std::optional<DueBox> dueBox(const AppLocalizations& l10n, AppLanguage language, const Debt& debt);
QString nextDueText(const AppLocalizations& l10n, AppLanguage language, const Debt& debt);

// One fact of the info card.
struct InfoRow {
    Q_GADGET
    QML_VALUE_TYPE(infoRow)
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(bool copyable MEMBER copyable FINAL)
    Q_PROPERTY(QString spoken READ spoken FINAL)
public:
    QString key;  // amount, downPayment, dueDate, created, reference
    QString glyph;
    QString label;
    QString value;
    bool copyable = false;
    // The label and its value, as one fact for screen readers.
    QString spoken() const { return label + QStringLiteral(". ") + value; }
    bool operator==(const InfoRow&) const = default;
};
// The labelled rows in order (photos and note are drawn after them); the creation day in the UTC+3 calendar.
QList<InfoRow> debtInfoRows(const AppLocalizations& l10n, AppLanguage language, const Debt& debt);

// A status chip ready to draw.
struct StatusChip {
    Q_GADGET
    QML_VALUE_TYPE(statusChip)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
    Q_PROPERTY(QColor foreground MEMBER foreground FINAL)
    Q_PROPERTY(QColor background MEMBER background FINAL)
public:
    QString label;
    QString glyph;
    QColor foreground;
    QColor background;
    bool operator==(const StatusChip&) const = default;
};
QList<StatusChip> headerChips(const AppLocalizations& l10n, const ThemeData& theme, const Debt& debt);
