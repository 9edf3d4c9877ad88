/*
 * Counts down by comparing a fixed deadline with the app clock at every read, so a late tick
 * cannot make the count drift. The timer only announces that the number may have changed.
 */
#include "app/core/widgets/countdown.h"

#include <QDateTime>
#include <cmath>
#include <limits>

std::optional<int> secondsLeftUntil(const std::optional<fw::Instant>& deadline, fw::Instant now) {
    if (!deadline) return std::nullopt;
    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - now).count();
    if (ms <= 0) return 0;
    return int(std::min<qint64>(ms / 1000 + (ms % 1000 != 0), std::numeric_limits<int>::max()));
}

Countdown::Countdown(QObject* parent) : QObject(parent) {
    timer_.setInterval(1000);
    connect(&timer_, &fw::AppTimer::timeout, this, &Countdown::tick);
}

void Countdown::setDeadline(std::optional<fw::Instant> deadline) {
    if (deadline == deadline_) return;
    deadline_ = deadline;
    // The timer is settled before the signals go out, because running is read from it and shares
    // secondsLeftChanged.
    timer_.stop();
    if (secondsLeft().value_or(0) > 0) timer_.start();
    emit deadlineChanged();
    emit secondsLeftChanged();
}

void Countdown::tick() {
    // Stopping comes before the signal, so listeners that see 0 also see running as false.
    if (secondsLeft().value_or(0) < 1) timer_.stop();
    emit secondsLeftChanged();
}

QVariant Countdown::deadlineValue() const { return deadline_ ? QVariant(double(deadline_->millis())) : QVariant(); }

void Countdown::setDeadlineValue(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return setDeadline(std::nullopt);
    if (value.typeId() == QMetaType::QDateTime)
        return setDeadline(fw::Instant::fromMillis(value.toDateTime().toMSecsSinceEpoch()));
    bool ok = false;
    const double ms = value.toDouble(&ok);
    // NaN and infinity have no integer value to convert to, so they count as no deadline.
    if (!ok || !std::isfinite(ms)) return setDeadline(std::nullopt);
    setDeadline(fw::Instant::fromMillis(qint64(ms)));
}
