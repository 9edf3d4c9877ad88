#pragma once
// The one lifecycle source of the app, fed by the host window: focused is resumed, visible but unfocused is
// inactive, minimised or hidden to the tray is hidden. Unknown until the window reports.
#include "framework/providers/providers.h"

#include <QObject>
#include <memory>
#include <optional>

enum class LifecycleState { resumed, inactive, hidden };

class AppLifecycle : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    std::optional<LifecycleState> state() const { return state_; }
    // Resumed, or not reported yet.
    bool isResumedOrUnknown() const { return !state_ || *state_ == LifecycleState::resumed; }

    void report(LifecycleState next) {
        if (state_ == next) return;
        const bool cameBack = state_.has_value() && next == LifecycleState::resumed;
        state_ = next;
        emit stateChanged();
        if (cameBack) emit resumed();
    }

signals:
    void stateChanged();
    // The app came back to the foreground; the first report of a focused window at start is not a return.
    void resumed();

private:
    std::optional<LifecycleState> state_;
};

extern const fw::Provider<std::shared_ptr<AppLifecycle>> appLifecycleProvider;
