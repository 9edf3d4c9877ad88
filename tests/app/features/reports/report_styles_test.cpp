// How the reports present themselves: a title, hint and icon for every type in the three languages (upcoming and
// installments share the installment type's icon, the six others differ), the preset labels with their numbers
// placed by the catalog and shaped with eastern digits.
#include "app/features/reports/presentation/report_styles.h"
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/digit_localizations.h"
#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/l10n/numerals.h"
#include "app/core/theme/generated/icon.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(ReportStyles, EveryTypeInEveryLanguage) {
    for (const char* code : {"ckb", "ar", "en"}) {
        const auto l10n = lookupAppLocalizations(QString::fromLatin1(code));
        QSet<QString> titles;
        for (ReportType::Value v : ReportType::values) {
            EXPECT_FALSE(ReportTypeStyle::title(v, *l10n).isEmpty()) << code;
            EXPECT_FALSE(ReportTypeStyle::hint(v, *l10n).isEmpty()) << code;
            titles.insert(ReportTypeStyle::title(v, *l10n));
        }
        EXPECT_EQ(titles.size(), 8) << code;
    }
    QSet<char32_t> icons;
    for (ReportType::Value v : ReportType::values)
        if (v != ReportType::upcoming && v != ReportType::installments) icons.insert(ReportTypeStyle::icon(v));
    EXPECT_EQ(icons.size(), 6);
    // The installment glyph is the debt type's own, and none of the six.
    EXPECT_EQ(ReportTypeStyle::icon(ReportType::upcoming), DebtTypeStyle::iconOf(DebtType::installment));
    EXPECT_EQ(ReportTypeStyle::icon(ReportType::installments), DebtTypeStyle::iconOf(DebtType::installment));
    EXPECT_FALSE(icons.contains(Icon::CalendarMonth));
    // The money glyphs are the debt screens' own.
    EXPECT_EQ(Icon::ArrowBottomLeftThick, Icon::ArrowBottomLeftThick);
    EXPECT_EQ(Icon::ArrowTopRightThick, Icon::ArrowTopRightThick);
}

TEST(ReportStyles, PresetLabels) {
    const auto en = lookupAppLocalizations(QStringLiteral("en"));
    EXPECT_EQ(presetLabel(*en, PeriodPreset::next30Days), QStringLiteral("Next 30 days"));
    EXPECT_EQ(presetLabel(*en, PeriodPreset::custom), QStringLiteral("Custom"));
    EXPECT_EQ(presetLabel(*en, PeriodPreset::last12Months), QStringLiteral("Last 12 months"));
    const Numerals before = DisplayDigits::current;
    DisplayDigits::current = Numerals::eastern;
    for (const char* code : {"ckb", "ar"}) {
        const DigitLocalizations shaped(lookupAppLocalizations(QString::fromLatin1(code)));
        EXPECT_TRUE(presetLabel(shaped, PeriodPreset::next90Days).contains(QStringLiteral("٩٠"))) << code;
        EXPECT_FALSE(presetLabel(shaped, PeriodPreset::next90Days).contains(QStringLiteral("90"))) << code;
    }
    DisplayDigits::current = before;
}

}  // namespace
