#pragma once
// The results of a report as one flat list of rows, built only while shown: each row draws its slice of its card,
// so a report of thousands of rows builds only what is visible.
#include "app/core/theme/generated/icon.h"
#include "app/features/reports/domain/report_data.h"
#include "app/features/reports/domain/report_types.h"
#include "app/features/reports/presentation/report_tones.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;

// One figure of a wrap of amounts or of a month's cells: the label (none in a group's amounts), the shown amount,
// its tone and icon.
struct ReportCell {
    QString label;
    QString amount;
    Money money;  // the shown amount's value (its absolute value), as MoneyText draws it
    ReportTone tone = ReportTone::normal;
    ReportIcon icon = ReportIcon::none;
    bool operator==(const ReportCell&) const = default;
};

// One row of the flat list: its kind, its slice of a card, and what it shows (texts already worded and shaped,
// amounts without a sign, direction as tone and icon).
struct ReportRow {
    enum class Kind {
        gap,
        space,
        currencyTitle,
        line,
        headline,
        netAmount,
        amountLine,
        waitingLine,
        divider,
        sectionTitle,
        pills,
        entryRow,
        peopleDivider,
        groupTitle,
        amounts,
        progress,
        progressLine,
        note,
        scheduleLine,
        monthTitle,
        cells
    };
    Kind kind = Kind::line;
    QString text;       // the label, title or headline
    double height = 0;  // gaps and spaces only
    bool cardFirst = false;
    bool cardLast = false;
    QString amount;  // the shown amount, no sign
    Money money;     // its value, as MoneyText draws it
    ReportTone tone = ReportTone::normal;
    ReportIcon icon = ReportIcon::none;
    bool strong = false;
    // The waiting line's two amounts (empty when zero); the pills' texts.
    QString amountIn, amountOut;
    Money moneyIn, moneyOut;
    QStringList items;
    // An entry row: the subtitle, the leading avatar's picture or the debt type's tile (its wire word), the business
    // mark and the strike of a deleted entry.
    QString subtitle;
    QString avatarUrl;
    QString tileType;
    bool business = false;
    bool struck = false;
    // A schedule line's seq; its icon's tone, apart from its amount's.
    QString label;
    ReportTone iconTone = ReportTone::normal;
    // The installment bar (0..1) and the missed mark beside its line.
    double ratio = 0;
    bool missed = false;
    QList<ReportCell> cells;
    // Under the amount: a due day's text, bold in its tone or plain muted.
    QString trailing;
    ReportTone trailingTone = ReportTone::muted;
    bool trailingBold = false;
    // The name tests and tools find the row by ("report-discounts"), or empty.
    QString key;
    bool operator==(const ReportRow&) const = default;
};

// The rows of a report: a 24 gap from the second block on, the currency title when two or more blocks, then the
// block's own rows. `grouping` is that of the filters the answer was asked with.
QList<ReportRow> reportViewRows(const reports::ReportData& data, PaymentsGrouping grouping,
                                const AppLocalizations& l10n);
// The summary block's card.
QList<ReportRow> summaryRows(const reports::SummaryBlock& block, const AppLocalizations& l10n);
// The balances by person: one row a person with dividers that leave the avatars free, then the totals.
QList<ReportRow> byFriendRows(const reports::ByFriendBlock& block, const AppLocalizations& l10n);
// Upcoming or overdue dues: one row a due with its day text, then what there is to receive and to pay.
QList<ReportRow> duesRows(const reports::DuesBlock& block, bool overdue, const AppLocalizations& l10n);
// The statement with one person: the start, one row an entry with the balance after it, the period and the end.
QList<ReportRow> statementRows(const reports::StatementBlock& block, const AppLocalizations& l10n);
// The totals card, then a card a group titled by `grouping`.
QList<ReportRow> paymentsRows(const reports::PaymentsBlock& block, PaymentsGrouping grouping,
                              const AppLocalizations& l10n);
QString groupTitle(const AppLocalizations& l10n, const reports::PaymentGroup& group, PaymentsGrouping grouping);
// A card an installment debt with its progress, next installment and schedule, then the totals card.
QList<ReportRow> installmentsRows(const reports::InstallmentsBlock& block, const AppLocalizations& l10n);
// The months card, newest first, then the totals card.
QList<ReportRow> monthlyRows(const reports::MonthlyBlock& block, const AppLocalizations& l10n);
// The two discount lines, or none when neither discount is above zero.
QList<ReportRow> discountLines(const AppLocalizations& l10n, const reports::Discounts& discounts);
// An icon (none for none) and the amount in one tone, with no zero rule.
ReportCell amountOf(const AppLocalizations& l10n, const Money& amount, ReportTone tone, ReportIcon icon);
// The amount a statement or payment row shows, and the discount text its subtitle ends with (empty when none).
struct RowAmount {
    Money amount;
    QString discountText;
};
RowAmount rowAmount(const AppLocalizations& l10n, const Money& amount, const Money& discount);
// A line of a card: a zero count is muted with no icon whatever was asked; a strong line's label is a title.
ReportRow amountLine(const AppLocalizations& l10n, QString label, const Money& amount,
                     ReportTone tone = ReportTone::normal, ReportIcon icon = ReportIcon::none, bool strong = false);
// The amount as shown: its absolute value in the catalog's language, shaped.
QString shownAmount(const AppLocalizations& l10n, const Money& amount);

class ReportRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a report screen's rows")
public:
    // A delegate asks only for the roles its kind shows; tones come as the current theme's colours.
    enum Role {
        KindRole = Qt::UserRole + 1,
        TextRole,
        HeightRole,
        CardFirstRole,
        CardLastRole,
        MinorRole,
        CurrencyRole,
        ColorRole,
        GlyphRole,
        StrongRole,
        MinorInRole,
        MinorOutRole,
        ItemsRole,
        SpokenRole,
        GlyphInRole,
        GlyphOutRole,
        SubtitleRole,
        AvatarUrlRole,
        BusinessRole,
        TrailingRole,
        TrailingColorRole,
        TrailingBoldRole,
        TileTypeRole,
        StruckRole,
        LabelRole,
        IconColorRole,
        RatioRole,
        MissedRole,
        CellLabelsRole,
        CellMinorsRole,
        CellColorsRole,
        CellGlyphsRole,
        KeyRole,
        // What the list makes for the row: its kind, with an entry led by a debt type tile apart ("tileRow").
        PieceRole
    };
    explicit ReportRowsModel(QObject* parent = nullptr);

    // Rows that stay equal signal nothing; changed rows of the same piece dataChanged, rows whose piece changes are
    // removed and inserted again, added or removed ones as ranges.
    void setRows(QList<ReportRow> rows);
    const QList<ReportRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // What a row gives QML beyond its own fields, made once when the row arrives.
    struct Shown {
        QString glyph;
        QString spoken;
        QString currency;
        QStringList cellLabels, cellGlyphs;
        QList<double> cellMinors;
    };
    static Shown shownOf(const ReportRow& row);
    // What the list makes for the row (the "piece" role).
    static QString pieceOf(const ReportRow& row);
    // The theme changed (or animates): the colour roles of every row.
    void themeChanged();
    QList<ReportRow> rows_;
    QList<Shown> shown_;
};
