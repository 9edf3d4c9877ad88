// The report's flat rows: a currency title only with two or more blocks, the gap from the second block on, and
// the row model's updates (an equal answer signals nothing, a changed row one dataChanged, a longer answer an
// insertion, never a reset) under Qt's model tester.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations.h"
#include "app/features/reports/presentation/report_rows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

reports::ReportData blocksOf(QList<Currency> currencies) {
    reports::ReportData d;
    for (Currency c : currencies) {
        reports::DuesBlock b;
        b.currency = c;
        d.currencies.append(b);
    }
    return d;
}

TEST(ReportRows, TitlesAndGapsByBlockCount) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    const auto kinds = [&](const reports::ReportData& d) {
        QList<ReportRow::Kind> out;
        for (const ReportRow& r : reportViewRows(d, PaymentsGrouping::month, *l10n)) out << r.kind;
        return out;
    };
    using K = ReportRow::Kind;
    EXPECT_EQ(kinds(blocksOf({Currency::iqd})), (QList<K>{K::line}));
    EXPECT_EQ(kinds(blocksOf({Currency::iqd, Currency::usd})), (QList<K>{K::currencyTitle, K::line, K::gap, K::currencyTitle, K::line}));
    EXPECT_EQ(reportViewRows(blocksOf({Currency::usd, Currency::iqd}), PaymentsGrouping::day, *l10n).at(0).text, QStringLiteral("US dollar"));
}

TEST(ReportRows, ModelUpdatesInPlace) {
    ReportRowsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    const QList<ReportRow> rows{{ReportRow::Kind::line, QStringLiteral("a"), 0}, {ReportRow::Kind::gap, {}, 24},
                                {ReportRow::Kind::line, QStringLiteral("b"), 0}};
    model.setRows(rows);
    EXPECT_EQ(inserted.count(), 1);
    model.setRows(rows);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(inserted.count(), 1);

    QList<ReportRow> edited = rows;
    edited[2].text = QStringLiteral("c");
    model.setRows(edited);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 2);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 2);

    edited.append({ReportRow::Kind::line, QStringLiteral("d"), 0});
    model.setRows(edited);
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.last()[1].toInt(), 3);
    model.setRows(rows.mid(0, 1));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(model.index(0).data(ReportRowsModel::TextRole).toString(), QStringLiteral("a"));
}

}  // namespace
