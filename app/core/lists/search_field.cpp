/*
 * Turns a run of edits into single reports through one single-shot timer, whose running state is
 * also the pending flag. An edit stores its text and restarts the timer; a timeout, a submit or a
 * clear reports.
 */
#include "app/core/lists/search_field.h"

SearchDebouncer::SearchDebouncer(QObject* parent)
    : SearchDebouncer(std::chrono::milliseconds(kSearchPauseMs), parent) {}

SearchDebouncer::SearchDebouncer(std::chrono::milliseconds interval, QObject* parent) : QObject(parent), timer_(this) {
    timer_.setSingleShot(true);
    timer_.setInterval(interval);
    connect(&timer_, &fw::AppTimer::timeout, this, [this] {
        emit pendingChanged();
        emit reported(text_);
    });
}

void SearchDebouncer::setInterval(int ms) {
    if (ms == timer_.interval()) return;
    timer_.setInterval(std::chrono::milliseconds(ms));
    emit intervalChanged();
}

void SearchDebouncer::edited(const QString& text) {
    const bool was = pending();
    text_ = text;
    timer_.start();
    // Just the first edit of a burst changes pending; later ones only restart the pause.
    if (!was) emit pendingChanged();
}

void SearchDebouncer::submitted(const QString& text) { reportNow(text); }

void SearchDebouncer::cleared() { reportNow(QString()); }

void SearchDebouncer::cancel() {
    if (!pending()) return;
    timer_.stop();
    emit pendingChanged();
}

void SearchDebouncer::reportNow(const QString& text) {
    // Stopping the timer first keeps an older edit from being reported after this text.
    cancel();
    text_ = text;
    emit reported(text);
}
