#include "app/features/shell/presentation/desktop_search_model.h"

#include <QPointer>
#include <memory>

DesktopSearchModel::DesktopSearchModel(QObject* parent) : fw::ViewModel(parent) {
    debounce_.setSingleShot(true);
    debounce_.setInterval(300);
    connect(&debounce_, &QTimer::timeout, this, [this] { changedTo(pending_); });
}

void DesktopSearchModel::textEdited(const QString& text) {
    pending_ = text;
    debounce_.start();
}

void DesktopSearchModel::cleared() {
    debounce_.stop();
    changedTo(QString());
}

void DesktopSearchModel::hidePanel() {
    panelShown_ = false;
    emit changed();
}

void DesktopSearchModel::close() {
    debounce_.stop();
    query_.clear();
    panelShown_ = false;
    emit changed();
}

void DesktopSearchModel::changedTo(const QString& text) {
    const QString query = text.trimmed();
    if (query == query_) {
        // The same query (a space added at an end): its results, or its running search, still hold.
        panelShown_ = query_.size() >= 2;
        emit changed();
        return;
    }
    query_ = query;
    panelShown_ = query_.size() >= 2;
    debts_.clear();
    people_.clear();
    failed_ = false;
    loading_ = panelShown_;
    emit changed();
    if (panelShown_) search(query_);
}

QCoro::Task<void> DesktopSearchModel::search(QString query) {
    QPointer<DesktopSearchModel> self = this;
    const DesktopSearchSources sources = read(desktopSearchSourcesProvider);
    struct Side {
        QVariantList rows;
        bool failed = false;
    };
    auto run = [](std::function<QCoro::Task<QVariantList>(QString)> source, QString q) -> QCoro::Task<Side> {
        Side side;
        try {
            side.rows = co_await source(q);
        } catch (...) {
            side.failed = true;
        }
        co_return side;
    };
    // Both requests start before either is awaited.
    auto debtsTask = run(sources.debts, query);
    auto peopleTask = run(sources.people, query);
    const Side debts = co_await std::move(debtsTask);
    const Side people = co_await std::move(peopleTask);
    if (!self || self->query_ != query) co_return;  // a newer query owns the panel
    self->loading_ = false;
    self->failed_ = debts.failed && people.failed;
    self->debts_ = debts.rows.mid(0, 5);
    self->people_ = people.rows.mid(0, 5);
    emit self->changed();
}

