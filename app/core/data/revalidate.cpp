/*
 * Refetches one screen's data keys at the moments they may have gone stale, always by way of the
 * shared refresher. Visibility decides everything: setCurrent starts and stops the timer, and both
 * the timer and the resume signal check current_ before they ask for anything.
 */
#include "app/core/data/revalidate.h"

RevalidateController::RevalidateController(std::shared_ptr<DataRefresher> refresher, DataKeySet keys,
                                           std::shared_ptr<AppLifecycle> lifecycle, QObject* parent)
    : QObject(parent), refresher_(std::move(refresher)), keys_(std::move(keys)), lifecycle_(std::move(lifecycle)) {
    timer_.setInterval(kPollInterval);
    connect(&timer_, &fw::AppTimer::timeout, this, &RevalidateController::pollTick);
    connect(refresher_.get(), &DataRefresher::resumeCounterChanged, this, [this] {
        if (current_ == true) refresher_->revalidate(keys_);
    });
}

void RevalidateController::setCurrent(bool current) {
    const std::optional<bool> previous = current_;
    current_ = current;
    if (previous != current_) {
        timer_.stop();
        if (current) timer_.start();
    }
    // current_ is empty until the first call, which tells a first showing from a return after
    // being hidden.
    if (!previous && current) {
        // The screen's own providers load the keys never fetched by being watched now.
        DataKeySet fetched, fresh;
        // With keys A and B of which only A was fetched before, A is revalidated and B is just
        // marked fresh, which avoids loading B twice.
        for (const auto& k : keys_) (refresher_->wasFetched(k) ? fetched : fresh).add(k);
        refresher_->revalidate(fetched);
        refresher_->markFresh(fresh);
    } else if (previous == false && current) {
        refresher_->revalidate(keys_);
    }
}

void RevalidateController::pollTick() {
    if (current_ != true) return;
    if (lifecycle_ && !lifecycle_->isResumedOrUnknown()) return;
    refresher_->revalidate(keys_);
}

DataKeySet RevalidateController::parseKeys(const QStringList& texts) {
    DataKeySet keys;
    for (const QString& text : texts) {
        const qsizetype open = text.indexOf(u'(');
        // For "debt(42)" open is 4 and the size 8, so the id is mid(5, 2) = "42". A text that
        // starts with the bracket or does not end in one is taken whole as a name.
        if (open > 0 && text.endsWith(u')'))
            keys.add(DataKey(text.left(open), text.mid(open + 1, text.size() - open - 2)));
        else keys.add(DataKey(text));
    }
    return keys;
}
