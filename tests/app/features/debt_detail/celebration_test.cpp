// The cleared-debt celebration: its sentence by debt type, the confetti pieces (the same every time, every value in
// its range) and where a piece is at a point of the run.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/utils/bidi.h"
#include "app/features/debt_detail/presentation/celebration/celebration.h"
#include "app/features/debt_detail/presentation/celebration/confetti.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

TEST(Celebration, AnOpenAccountIsClosedAndALoanIsPaidOff) {
    Debt d;
    d.title = QStringLiteral("Rent");
    d.otherParty.name = QStringLiteral("Aram");
    const QString title = isolate(QStringLiteral("Rent")), name = isolate(QStringLiteral("Aram"));
    for (DebtType type : {DebtType::oneTime, DebtType::installment}) {
        d.type = type;
        EXPECT_EQ(celebrationBody(d, en()), en().celebrateBody(title, name));
    }
    d.type = DebtType::open;
    EXPECT_EQ(celebrationBody(d, en()), en().celebrateBodyClosed(title, name));
}

TEST(Confetti, PiecesAreTheSameEveryTimeAndInTheirRanges) {
    const QList<ConfettiPiece> pieces = ConfettiPiece::scatter(70, 7);
    ASSERT_EQ(pieces.size(), 70);
    EXPECT_EQ(pieces, ConfettiPiece::scatter(70, 7));
    EXPECT_NE(pieces, ConfettiPiece::scatter(70, 8));
    QSet<int> colours;
    for (const ConfettiPiece& p : pieces) {
        EXPECT_GE(p.x, 0.0);
        EXPECT_LT(p.x, 1.0);
        EXPECT_GE(p.drift, -0.15);
        EXPECT_LT(p.drift, 0.15);
        EXPECT_GE(p.fall, 0.7);
        EXPECT_LT(p.fall, 1.2);
        EXPECT_GE(p.spin, -4.0);
        EXPECT_LT(p.spin, 4.0);
        EXPECT_GE(p.size, 5.0);
        EXPECT_LT(p.size, 10.0);
        EXPECT_GE(p.colorIndex, 0);
        EXPECT_LE(p.colorIndex, 5);
        colours.insert(p.colorIndex);
    }
    EXPECT_EQ(colours.size(), 6);
    // splitmix64's published first output for seed 0: the generator is ours, not a platform's.
    EXPECT_EQ(ConfettiRandom(0).next(), 0xE220A8397B1DCDAFull);
}

TEST(Confetti, APieceFallsFromAboveFadesInTheLastQuarterAndTurns) {
    ConfettiPiece p;
    p.x = 0.5;
    p.drift = 0.1;
    p.fall = 1.0;
    p.spin = 2.0;
    p.size = 8.0;
    const QSizeF canvas(400, 800);
    const ConfettiPose start = confettiPose(p, 0, canvas);
    EXPECT_DOUBLE_EQ(start.centre.x(), 200);
    EXPECT_DOUBLE_EQ(start.centre.y(), -20);
    EXPECT_DOUBLE_EQ(start.angle, 0);
    EXPECT_DOUBLE_EQ(start.opacity, 1);
    EXPECT_DOUBLE_EQ(start.size.width(), 8);
    EXPECT_DOUBLE_EQ(start.size.height(), 8 * 0.55);
    const ConfettiPose end = confettiPose(p, 1, canvas);
    EXPECT_NEAR(end.centre.x(), (0.5 + 0.1) * 400, 1e-9);
    EXPECT_NEAR(end.centre.y(), 800 - 20, 1e-9);
    EXPECT_NEAR(end.angle, 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(end.opacity, 0);
    EXPECT_DOUBLE_EQ(confettiPose(p, 0.75, canvas).opacity, 1);
    EXPECT_NEAR(confettiPose(p, 0.875, canvas).opacity, 0.5, 1e-9);
    // Eased: more than half the fall at half the time.
    EXPECT_GT(confettiPose(p, 0.5, canvas).centre.y() + 20, 400);
}

TEST(Confetti, ThePainterDrawsNothingOnceTheRunIsOverAndRepaintsOnlyForANewProgress) {
    ConfettiPainter painter;
    painter.setSize(QSizeF(200, 300));
    painter.setColors({Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta});
    const auto drawn = [&](double t) {
        painter.setProgress(t);
        QImage image(200, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        painter.paint(&p);
        p.end();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0) return true;
        return false;
    };
    EXPECT_TRUE(drawn(0.3));
    EXPECT_FALSE(drawn(1.0));
    QSignalSpy changes(&painter, &ConfettiPainter::progressChanged);
    painter.setProgress(1.0);
    EXPECT_EQ(changes.count(), 0);
}

}  // namespace
