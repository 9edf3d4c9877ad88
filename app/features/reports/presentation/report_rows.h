#pragma once
// The results of a report as one flat list of rows, built only while shown. The block views fill these rows;
// until they do, each block shows as one plain line under its currency title.
#include "app/features/reports/domain/report_data.h"
#include "app/features/reports/domain/report_types.h"
#include "app/features/reports/presentation/report_tones.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;

// One row of the flat list: its kind, its slice of a card, and what it shows (texts already worded and shaped,
// amounts without a sign, direction as tone and icon).
struct ReportRow {
    enum class Kind {
        gap, currencyTitle, line, headline, netAmount, amountLine, waitingLine, divider, sectionTitle, pills, personRow, peopleDivider
    };
    Kind kind = Kind::line;
    QString text;       // the label, title or headline
    double height = 0;  // gaps only
    bool cardFirst = false;
    bool cardLast = false;
    QString amount;     // the shown amount, no sign
    ReportTone tone = ReportTone::normal;
    ReportIcon icon = ReportIcon::none;
    bool strong = false;
    // The waiting line's two amounts (empty when zero); the pills' texts.
    QString amountIn, amountOut;
    QStringList items;
    // A person's row: the subtitle, the avatar's picture and the business mark.
    QString subtitle;
    QString avatarUrl;
    bool business = false;
    // Under the amount: a due day's text, bold in its tone or plain muted.
    QString trailing;
    ReportTone trailingTone = ReportTone::muted;
    bool trailingBold = false;
    bool operator==(const ReportRow&) const = default;
};

// The rows of a report: a 24 gap from the second block on, the currency title when two or more blocks, then the
// block's own rows. `grouping` is that of the filters the answer was asked with.
QList<ReportRow> reportViewRows(const reports::ReportData& data, PaymentsGrouping grouping, const AppLocalizations& l10n);
// The summary block's card.
QList<ReportRow> summaryRows(const reports::SummaryBlock& block, const AppLocalizations& l10n);
// The balances by person: one row a person with dividers that leave the avatars free, then the totals.
QList<ReportRow> byFriendRows(const reports::ByFriendBlock& block, const AppLocalizations& l10n);
// Upcoming or overdue dues: one row a due with its day text, then what there is to receive and to pay.
QList<ReportRow> duesRows(const reports::DuesBlock& block, bool overdue, const AppLocalizations& l10n);
// A line of a card: a zero count is muted with no icon whatever was asked; a strong line's label is a title.
ReportRow amountLine(const AppLocalizations& l10n, QString label, const Money& amount, ReportTone tone = ReportTone::normal,
                     ReportIcon icon = ReportIcon::none, bool strong = false);
// The amount as shown: its absolute value in the catalog's language, shaped.
QString shownAmount(const AppLocalizations& l10n, const Money& amount);

class ReportRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a report screen's rows")
public:
    enum Role {
        KindRole = Qt::UserRole + 1, TextRole, HeightRole, CardFirstRole, CardLastRole, AmountRole, ToneRole, GlyphRole,
        StrongRole, AmountInRole, AmountOutRole, ItemsRole, SpokenRole, GlyphInRole, GlyphOutRole, SubtitleRole,
        AvatarUrlRole, BusinessRole, TrailingRole, TrailingToneRole, TrailingBoldRole
    };
    explicit ReportRowsModel(QObject* parent = nullptr);

    // Rows that stay equal signal nothing; changed rows dataChanged, added or removed ones as ranges.
    void setRows(QList<ReportRow> rows);
    const QList<ReportRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<ReportRow> rows_;
};
