// Amounts on screen: the styles, when the adaptive amount turns compact and what it says and toasts, the mask,
// and the count-up.
#include "app/core/widgets/money_text.h"
#include "framework/platform/motion_settings.h"
#include "tests/support/bidi_marks.h"

#include <QAbstractAnimation>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

TEST(MoneyStyles, ThreeBoldSizes) {
    const struct {
        MoneySize size;
        qreal px, lineHeight;
    } cases[] = {{MoneySize::regular, 17, 1.4}, {MoneySize::large, 24, 1.25}, {MoneySize::hero, 34, 1.2}};
    for (const auto& c : cases) {
        const TextStyle s = MoneyStyles::of(c.size, Qt::red);
        EXPECT_EQ(s.size, c.px);
        EXPECT_EQ(s.lineHeight, c.lineHeight);
        EXPECT_EQ(s.weight, 700);
        EXPECT_EQ(s.color, QColor(Qt::red));
        EXPECT_EQ(s.font().families().value(0), "Rabar");
        EXPECT_EQ(s.font().families().value(1), "Vazirmatn");
    }
}

TEST(UseCompactMoney, OnlyWhenBoundedTooNarrowAndCompactExists) {
    const struct {
        double available, measured;
        bool hasCompact, expected;
    } cases[] = {
        {100, 200, true, true},                                     // 150 > 100
        {150, 200, true, false},                                    // fits at 0.75: scaled, not compact
        {149.9, 200, true, true},         {10, 200, false, false},  // below a million: never compact
        {kInf, 5000, true, false},                                  // unbounded width
        {std::nan(""), 200, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(useCompactMoney(c.available, c.measured, c.hasCompact), c.expected)
            << c.available << " " << c.measured;
}

TEST(MoneyTextModel, IsolatedTextAndPlainLabel) {
    MoneyTextModel m;
    m.setCurrency("USD");
    m.setAmount(-150);
    EXPECT_EQ(m.text(), LRI + "-$1.50" + PDI);
    EXPECT_EQ(m.label(), "-$1.50");
    m.setCurrency("nonsense");  // ignored: the amount stays in dollars
    EXPECT_EQ(m.currency(), "USD");
}

TEST(AdaptiveMoney, CompactTextsLabelAndTapAboveAndBelowAMillion) {
    AdaptiveMoneyModel m;
    QStringList toasts;
    m.setInfoToast([&](const QString& t) { toasts << t; });
    m.setCurrency("IQD");
    m.setAmount(2'500'000'000);
    m.setMeasured(200);

    m.setAvailable(100);  // 0.75 × 200 does not fit
    EXPECT_TRUE(m.compact());
    EXPECT_EQ(m.shownText(), LRI + "2.5" + PDI + "B IQD");
    EXPECT_EQ(m.label(), "2,500,000,000 IQD");
    m.tapped();
    EXPECT_EQ(toasts, QStringList{"2,500,000,000 IQD"});

    m.setAvailable(160);  // fits at 0.75: the full text, scaled down by the view, not tappable
    EXPECT_FALSE(m.compact());
    EXPECT_EQ(m.shownText(), LRI + "2,500,000,000" + PDI + " IQD");
    m.tapped();
    EXPECT_EQ(toasts.size(), 1);

    m.setAvailable(kInf);
    EXPECT_FALSE(m.compact());

    m.setAmount(900'000);  // below a million: never compact, however narrow
    m.setAvailable(1);
    EXPECT_FALSE(m.compact());
    EXPECT_EQ(m.shownText(), LRI + "900,000" + PDI + " IQD");
}

TEST(AdaptiveMoney, HiddenShowsTheMaskAndRunsNoCountUp) {
    AdaptiveMoneyModel m;
    m.setCurrency("IQD");
    m.setAmount(100'000);
    m.setAnimate(true);
    m.setHidden(true);
    m.firstBuildDone();
    m.setMeasured(500);
    m.setAvailable(10);
    m.setAmount(5'000'000);
    EXPECT_FALSE(m.counting());
    EXPECT_EQ(m.shownText(), QString::fromUtf8("••••••"));
    EXPECT_EQ(m.label(), "Amount hidden");
    EXPECT_FALSE(m.compact());  // never a button while hidden
}

TEST(AdaptiveMoney, CountUpStartsAtItsEndThenRunsFromTheValueOnScreen) {
    AdaptiveMoneyModel m;
    m.setCurrency("IQD");
    m.setAnimate(true);
    m.setAmount(100'000);  // the first build shows the amount at once
    m.firstBuildDone();
    EXPECT_FALSE(m.counting());
    EXPECT_EQ(m.shownAmount(), 100'000);

    m.setAmount(250'000);
    EXPECT_TRUE(m.counting());
    QList<double> seen;
    QObject::connect(&m, &MoneyTextModel::textChanged, [&] { seen << m.shownAmount(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m.counting(); }, 5000));
    EXPECT_EQ(m.shownAmount(), 250'000);
    ASSERT_FALSE(seen.isEmpty());
    for (double v : seen) {
        EXPECT_EQ(v, std::round(v));  // whole minor units only
        EXPECT_GE(v, 100'000);
        EXPECT_LE(v, 250'000);
    }

    fw::MotionSettings::instance().setReduced(true);
    m.setAmount(300'000);
    EXPECT_FALSE(m.counting());
    EXPECT_EQ(m.shownAmount(), 300'000);
    fw::MotionSettings::instance().setReduced(false);
}

TEST(TweenMinorUnits, RoundsToWholeUnitsAlongTheEasedPath) {
    EXPECT_EQ(tweenMinorUnits(100, 200, 0.0), 100);
    EXPECT_EQ(tweenMinorUnits(100, 200, 1.0), 200);
    EXPECT_EQ(tweenMinorUnits(0, 3, 0.5), 2);  // 1.5 rounds half away from zero
    EXPECT_EQ(tweenMinorUnits(0, -3, 0.5), -2);
    EXPECT_EQ(tweenMinorUnits(250, 100, 0.5), 175);
    const qint64 big = std::numeric_limits<qint64>::max() - 1;
    EXPECT_EQ(tweenMinorUnits(big, big, 0.37), big);  // no drift at the 64-bit edge
    const QEasingCurve curve = easeOutCubic();
    EXPECT_NEAR(curve.valueForProgress(0.5), 0.89, 0.02);  // well past halfway at half time
    EXPECT_DOUBLE_EQ(curve.valueForProgress(1.0), 1.0);
}
