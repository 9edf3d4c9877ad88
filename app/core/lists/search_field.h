#pragma once
// The pause of a search box before it reports what was typed: each edit restarts it, submitting and clearing
// report at once and drop the pending report, and going away drops it without a report. Runs on the app timer,
// so tests drive it with fw::ManualClock.
#include "framework/platform/app_timer.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

class SearchDebouncer : public QObject {
    Q_OBJECT
    // Milliseconds from the last edit to the report.
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged FINAL)
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged FINAL)

public:
    static constexpr int kSearchPauseMs = 300;

    explicit SearchDebouncer(QObject* parent = nullptr);
    explicit SearchDebouncer(std::chrono::milliseconds interval, QObject* parent = nullptr);

    int interval() const { return timer_.interval(); }
    void setInterval(int ms);
    bool pending() const { return timer_.isActive(); }

    // The text after an edit: reported once the pause has passed without another edit.
    Q_INVOKABLE void edited(const QString& text);
    // The keyboard's search key: the text now.
    Q_INVOKABLE void submitted(const QString& text);
    // The clear button: the empty text now.
    Q_INVOKABLE void cleared();
    // Drops the pending report without reporting it.
    Q_INVOKABLE void cancel();

signals:
    void reported(const QString& text);
    void intervalChanged();
    void pendingChanged();

private:
    void reportNow(const QString& text);

    fw::AppTimer timer_;
    QString text_;
};
