/*
 * Turns an amount in minor units into the text of one line and picks the mask, the compact or the
 * full form. Amount and currency changes meet in MoneyTextModel::setMoney, which stores the value,
 * calls the moneyChanged hook, then emits textChanged. AdaptiveMoneyModel uses the hook to start
 * or skip a count-up in shown_, from which the visible amount is formatted. QML hands back
 * available and measured widths, and measuring_ keeps those updates from announcing a new full
 * text, which would call for another measurement.
 */
#include "app/core/widgets/money_text.h"

#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/money/amount_input.h"
#include "app/core/widgets/feedback.h"
#include "framework/platform/motion_settings.h"

#include <QPointF>
#include <cmath>

namespace {

TextStyle moneyStyle(qreal size, qreal lineHeight, QColor color) {
    TextStyle s;
    s.size = size;
    s.weight = 700;
    s.lineHeight = lineHeight;
    s.color = color;
    return s;
}

constexpr int kCountUpMs = 600;

}  // namespace

TextStyle MoneyStyles::regular(QColor color) { return moneyStyle(17, 1.4, color); }
TextStyle MoneyStyles::large(QColor color) { return moneyStyle(24, 1.25, color); }
TextStyle MoneyStyles::hero(QColor color) { return moneyStyle(34, 1.2, color); }

TextStyle MoneyStyles::of(MoneySize size, QColor color) {
    switch (size) {
    case MoneySize::large: return large(color);
    case MoneySize::hero: return hero(color);
    // Shares the final return, which also serves a value outside the enum.
    case MoneySize::regular: break;
    }
    return regular(color);
}

bool useCompactMoney(double available, double measured, bool hasCompact) {
    // With 200 measured the limit is 150: a width of 150 keeps the full text, 149 turns compact.
    // An unbounded width never does.
    return std::isfinite(available) && kCompactMoneyThreshold * measured > available && hasCompact;
}

QEasingCurve easeOutCubic() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve starts at (0, 0) by itself; the last point must be (1, 1) for the spline to end at
    // full progress.
    curve.addCubicBezierSegment(QPointF(0.215, 0.61), QPointF(0.355, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// The ends are widened before subtracting, so a span larger than qint64 does not overflow. Halves
// round away from zero: 100 to 103 at 0.5 is 101.5, shown as 102.
qint64 tweenMinorUnits(qint64 from, qint64 to, double easedProgress) {
    // In long double: counts near the 64-bit edge keep their last digits.
    const long double value = (long double)from + ((long double)to - (long double)from) * easedProgress;
    return qint64(std::llround(value));
}

// --- MoneyTextModel

MoneyTextModel::MoneyTextModel(QObject* parent) : L10nViewModel(parent) {
    // A change of the catalog's texts makes QML read text and label again.
    connect(this, &L10nViewModel::textsChanged, this, &MoneyTextModel::textChanged);
}

void MoneyTextModel::setAmount(double amount) {
    // llround has no defined result for NaN or infinity, so these become 0.
    if (!std::isfinite(amount)) amount = 0;
    setMoney(Money(qint64(std::llround(amount)), money_.currency));
}

void MoneyTextModel::setCurrency(const QString& code) {
    // Only a starting value: fromCode replaces it or the function returns.
    Currency currency = Currency::iqd;
    try {
        currency = Currency::fromCode(code);
    } catch (const MoneyFormatError&) {
        return;  // an amount is never shown in a currency we cannot name
    }
    setMoney(Money(money_.amount, currency));
}

void MoneyTextModel::setSize(int size) {
    // Any other number means regular. size() casts the enum back, so its order must stay 0, 1, 2.
    const MoneySize next = size == 1 ? MoneySize::large : size == 2 ? MoneySize::hero : MoneySize::regular;
    if (next == size_) return;
    size_ = next;
    emit inputChanged();
}

void MoneyTextModel::setMoney(const Money& money) {
    if (money == money_) return;
    const Money previous = money_;
    money_ = money;
    emit inputChanged();
    // Runs after money_ is set, because the hook reads the new amount, and before textChanged, so
    // that readers of the text find shown_ up to date.
    moneyChanged(previous);
    emit textChanged();
}

AppLanguage MoneyTextModel::language() const { return appLanguageOfLocale(l10n().localeName()); }

QString MoneyTextModel::text() const { return money_.display(language(), true); }
QString MoneyTextModel::label() const { return money_.display(language(), false); }

// --- AdaptiveMoneyModel

AdaptiveMoneyModel::AdaptiveMoneyModel(QObject* parent) : MoneyTextModel(parent) {
    connect(this, &MoneyTextModel::textChanged, this, [this] {
        if (!measuring_) emit fullTextChanged();
    });
    tween_.setEasingCurve(easeOutCubic());
    connect(&tween_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const qint64 next = tweenMinorUnits(tweenFrom_, money().amount, v.toDouble());
        // Frames that round to the count already shown send no signal.
        if (next == shown_) return;
        shown_ = next;
        emit textChanged();
    });
    // Lands on the exact amount; the signal also makes QML read `counting` again, now false.
    connect(&tween_, &QVariantAnimation::finished, this, [this] {
        jumpToEnd();
        emit textChanged();
    });
}

void AdaptiveMoneyModel::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden_) jumpToEnd();  // no count-up runs behind the mask
    emit modeChanged();
    emit textChanged();
}

void AdaptiveMoneyModel::setAnimate(bool animate) {
    if (animate == animate_) return;
    animate_ = animate;
    if (!animate_) jumpToEnd();
    emit modeChanged();
    emit textChanged();
}

void AdaptiveMoneyModel::setAvailable(qreal available) {
    // NaN never equals itself, so without the second test a repeated NaN would signal each time.
    if (available == available_ || (std::isnan(available) && std::isnan(available_))) return;
    available_ = available;
    emit measureChanged();
    // textChanged must still fire, as compact and shownText depend on the width; the flag only
    // holds back fullTextChanged during this direct emit.
    measuring_ = true;
    emit textChanged();
    measuring_ = false;
}

void AdaptiveMoneyModel::setMeasured(qreal measured) {
    if (measured == measured_) return;
    measured_ = measured;
    emit measureChanged();
    measuring_ = true;
    emit textChanged();
    measuring_ = false;
}

void AdaptiveMoneyModel::componentComplete() {
    MoneyTextModel::componentComplete();
    firstBuildDone();
}

// Leaves textChanged to the callers, which emit it afterwards.
void AdaptiveMoneyModel::jumpToEnd() {
    tween_.stop();
    shown_ = money().amount;
}

void AdaptiveMoneyModel::moneyChanged(const Money&) {
    if (!built_ || !animate_ || hidden_) {
        jumpToEnd();
        return;
    }
    const int duration = fw::motionDuration(fw::MotionSettings::instance().reduced(), kCountUpMs);
    // A change during a count-up goes on from the count on screen: 0 to 1000 interrupted at 400 by
    // 2000 runs from 400 to 2000.
    const qint64 from = shown_;
    tween_.stop();
    // A change of currency alone, with no count-up running, ends here because the amount is the
    // same.
    if (duration == 0 || from == money().amount) {
        shown_ = money().amount;
        return;
    }
    // Runs from the value on screen, which the tween's own rounding keeps whole.
    tweenFrom_ = from;
    // The animation carries progress, not money; tweenMinorUnits turns it into whole units between
    // tweenFrom_ and the amount.
    tween_.setStartValue(0.0);
    tween_.setEndValue(1.0);
    tween_.setDuration(duration);
    tween_.start();
}

QString AdaptiveMoneyModel::fullText() const { return shownMoney().display(language(), true); }

// Built from the count on screen, so a count-up can turn compact on its way.
std::optional<QString> AdaptiveMoneyModel::compactText() const {
    return compactMoney(l10n(), shownMoney(), language());
}

bool AdaptiveMoneyModel::compact() const {
    if (hidden_) return false;
    return useCompactMoney(available_, measured_, compactText().has_value());
}

QString AdaptiveMoneyModel::shownText() const {
    if (hidden_) return kAmountMask;
    // compact() is true only when compactText() has a value, so the dereference holds.
    if (compact()) return *compactText();
    return fullText();
}

QString AdaptiveMoneyModel::label() const {
    // Screen readers get the hidden-amount text, never the figure behind the mask.
    if (hidden_) return l10n().homeTexts().amountHidden();
    return shownMoney().display(language(), false);
}

// Uses the final amount rather than shown_, so a tap during a count-up still tells the true total.
QString AdaptiveMoneyModel::toastText() const { return money().display(language(), false); }

void AdaptiveMoneyModel::tapped() {
    // compact() is false while hidden, so a tap on the mask does not reveal the amount.
    if (!compact()) return;
    if (toast_) {
        toast_(toastText());
        return;
    }
    Toast::show(this, toastText(), ToastKind::Info);
}
