// One icon and one colour a role in the report views: the money directions, the net positions (the same three
// colours as the debt screens' balance colour), and the muted tone of a theme without its variant colour.
#include "app/features/reports/presentation/report_tones.h"
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/theme/theme_controller.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportTones, DirectionsAndPositions) {
    const ThemeData& theme = ThemeController::instance().current();
    for (BalanceDirection d : {BalanceDirection::theyOweMe, BalanceDirection::iOweThem, BalanceDirection::settledUp})
        EXPECT_EQ(reportToneColor(theme, balanceTone(d)), balanceColor(theme, d)) << int(d);
    EXPECT_EQ(reportIconGlyph(balanceIcon(BalanceDirection::theyOweMe)), Icon::ArrowBottomLeftThick);
    EXPECT_EQ(reportIconGlyph(balanceIcon(BalanceDirection::iOweThem)), Icon::ArrowTopRightThick);
    EXPECT_EQ(balanceIcon(BalanceDirection::settledUp), ReportIcon::settled);
    EXPECT_EQ(flowIcon(reports::ReportFlow::received), sideIcon(reports::DueSide::receive));
    EXPECT_EQ(flowTone(reports::ReportFlow::paid), sideTone(reports::DueSide::pay));
    EXPECT_EQ(flowTone(reports::ReportFlow::received), ReportTone::positive);
    EXPECT_EQ(reportIconGlyph(ReportIcon::none), char32_t(0));
    EXPECT_EQ(reportToneColor(theme, ReportTone::waiting), theme.colors.warning);

    ThemeData plain = theme;
    plain.scheme.onSurfaceVariant = QColor();
    EXPECT_EQ(reportToneColor(plain, ReportTone::muted), plain.scheme.onSurface);
}

}  // namespace
