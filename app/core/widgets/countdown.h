#pragma once
// The seconds left until a deadline on the app clock, for the resend line of the code screens. It ticks once a
// second only while seconds are left; a new deadline restarts it.
#include "framework/platform/app_clock.h"
#include "framework/platform/app_timer.h"
#include "framework/platform/instant.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// None without a deadline; otherwise the whole milliseconds to the deadline (rounded toward zero), divided by
// 1000 and rounded up when above 0, else 0. So 1 ms to 1 s left reads 1, and 1.001 s reads 2.
std::optional<int> secondsLeftUntil(const std::optional<fw::Instant>& deadline, fw::Instant now);

class Countdown : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The deadline in milliseconds since the epoch; null or undefined for none.
    Q_PROPERTY(QVariant deadline READ deadlineValue WRITE setDeadlineValue NOTIFY deadlineChanged)
    // -1 without a deadline.
    Q_PROPERTY(int secondsLeft READ secondsLeftValue NOTIFY secondsLeftChanged)
    Q_PROPERTY(bool running READ running NOTIFY secondsLeftChanged)
public:
    explicit Countdown(QObject* parent = nullptr);

    std::optional<fw::Instant> deadline() const { return deadline_; }
    void setDeadline(std::optional<fw::Instant> deadline);
    std::optional<int> secondsLeft() const { return secondsLeftUntil(deadline_, AppClock::now()); }
    bool running() const { return timer_.isActive(); }

    QVariant deadlineValue() const;
    void setDeadlineValue(const QVariant& value);
    int secondsLeftValue() const { return secondsLeft().value_or(-1); }

signals:
    void deadlineChanged();
    void secondsLeftChanged();

private:
    void tick();

    std::optional<fw::Instant> deadline_;
    fw::AppTimer timer_;
};
