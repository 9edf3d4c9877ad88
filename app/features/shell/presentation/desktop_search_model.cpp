/*
 * Turns typing into searches and shows the results of two sources as one run of rows. A keystroke
 * restarts the timer, whose end hands the pending text to changedTo(); that empties the old
 * results and starts search(), which queries both sources and writes the rows. query_ is also how
 * a late answer is recognised: search() drops its results when query_ no longer equals the text it
 * was started with. highlighted_ counts through the debts and on into the people, a numbering
 * moveHighlight() and open() share.
 */
#include "app/features/shell/presentation/desktop_search_model.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/features/shell/presentation/shell_texts.h"
#include "framework/async/detach.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>
#include <memory>

DesktopSearchModel::DesktopSearchModel(QObject* parent)
    : L10nViewModel(parent),
      debts_(new RowListModel({"id", "title", "subtitle", "spokenName"}, this)),
      people_(new RowListModel({"username", "name", "initial", "avatarUrl", "isBusiness"}, this)) {
    // message() looks its text up when read, so announcing a change is enough for a new language.
    connect(this, &L10nViewModel::textsChanged, this, &DesktopSearchModel::changed);
    debounce_.setSingleShot(true);
    debounce_.setInterval(300);
    connect(&debounce_, &fw::AppTimer::timeout, this, [this] { changedTo(pending_); });
}

void DesktopSearchModel::textEdited(const QString& text) {
    pending_ = text;
    debounce_.start();
}

void DesktopSearchModel::cleared() {
    // Without the stop, a timer still running would bring the text typed before the clear back as
    // a query.
    debounce_.stop();
    changedTo(QString());
}

void DesktopSearchModel::hidePanel() {
    // The query and rows stay, so when the same text arrives again changedTo() shows the panel
    // without a new search.
    panelShown_ = false;
    emit changed();
}

void DesktopSearchModel::close() {
    debounce_.stop();
    // An empty query_ also makes a search still under way discard its results, and lets the same
    // text typed again start a new one.
    query_.clear();
    panelShown_ = false;
    highlighted_ = -1;
    emit changed();
}

QString DesktopSearchModel::message() const {
    if (failed_) return l10n().frameTexts().errorUnknown();
    if (empty()) return l10n().frameTexts().desktopSearchEmpty();
    return {};
}

void DesktopSearchModel::moveHighlight(int step) {
    const int rows = debts_->count() + people_->count();
    if (!panelShown_ || rows == 0 || step == 0) return;
    // With 3 debts and 2 people, a step of -1 from no highlight gives row 4; a step of +1 from
    // there is clamped to 4 and returns below without a signal.
    const int next = highlighted_ < 0 ? (step > 0 ? 0 : rows - 1) : std::clamp(highlighted_ + step, 0, rows - 1);
    if (next == highlighted_) return;
    highlighted_ = next;
    emit changed();
}

bool DesktopSearchModel::open(int row) {
    if (!panelShown_ || row < 0 || row >= debts_->count() + people_->count()) return false;
    const bool debt = row < debts_->count();
    // People rows start after the debts: with 3 debts, row 4 is person 1.
    const QVariantMap values = debt ? debts_->row(row) : people_->row(row - debts_->count());
    const QString key = values.value(debt ? QStringLiteral("id") : QStringLiteral("username")).toString();
    close();
    if (key.isEmpty() || !container()) return true;  // nothing to open for a person without a username
    read(routerProvider)->router().push(debt ? Routes::debt(key) : Routes::userProfile(key));
    return true;
}

void DesktopSearchModel::changedTo(const QString& text) {
    // Trimming comes before the length check, so " a " counts as one character and opens no panel.
    const QString query = text.trimmed();
    if (query == query_) {
        // The same query (a space added at an end): its results, or its running search, still hold.
        panelShown_ = query_.size() >= 2;
        emit changed();
        return;
    }
    query_ = query;
    panelShown_ = query_.size() >= 2;
    // The old rows and highlight go before the new search starts, so open() cannot act on a result
    // of the previous query.
    debts_->setRows({});
    people_->setRows({});
    highlighted_ = -1;
    failed_ = false;
    loading_ = panelShown_;
    emit changed();
    if (panelShown_) fw::detach(search(query_), "[kivora.shell] search");
}

QCoro::Task<void> DesktopSearchModel::search(QString query) {
    // The model may be destroyed during either await, so after them members are reached only
    // through self, once it has been checked.
    QPointer<DesktopSearchModel> self = this;
    const DesktopSearchSources sources = read(desktopSearchSourcesProvider);
    struct Side {
        QVariantList rows;
        bool failed = false;
    };
    // Turns a source's exception into a flag, so one failing side cannot end search() before the
    // other's rows are used.
    auto run = [](std::function<QCoro::Task<QVariantList>(QString)> source, QString q) -> QCoro::Task<Side> {
        Side side;
        try {
            side.rows = co_await source(q);
        } catch (...) {
            qDebug().noquote() << "[kivora.shell] search source failed:" << fw::describe(std::current_exception());
            side.failed = true;
        }
        co_return side;
    };
    // Both requests start before either is awaited.
    auto debtsTask = run(sources.debts, query);
    auto peopleTask = run(sources.people, query);
    // Awaiting one after the other takes only as long as the slower: answers after 200 and 500 ms
    // show together at 500.
    const Side debts = co_await std::move(debtsTask);
    const Side people = co_await std::move(peopleTask);
    if (!self || self->query_ != query) co_return;  // a newer query owns the panel
    self->loading_ = false;
    // A single failed side simply counts as having no rows.
    self->failed_ = debts.failed && people.failed;
    QList<QVariantMap> debtRows, peopleRows;
    // mid() copes with fewer than 5 entries and returns what there is.
    for (const QVariant& row : debts.rows.mid(0, 5)) {
        const QVariantMap debt = row.toMap();
        const QString title = debt.value(QStringLiteral("title")).toString();
        const QString subtitle = debt.value(QStringLiteral("subtitle")).toString();
        // "Rent" with the subtitle "May" is spoken as "Rent, May"; without a subtitle no comma
        // trails.
        debtRows.append({{"id", debt.value(QStringLiteral("id")).toString()},
                         {"title", title},
                         {"subtitle", subtitle},
                         {"spokenName", subtitle.isEmpty() ? title : title + QStringLiteral(", ") + subtitle}});
    }
    for (const QVariant& row : people.rows.mid(0, 5)) {
        const QVariantMap person = row.toMap();
        const QString name = person.value(QStringLiteral("name")).toString();
        peopleRows.append({{"username", person.value(QStringLiteral("username")).toString()},
                           {"name", name},
                           {"initial", ShellTexts::avatarInitial(name)},
                           {"avatarUrl", person.value(QStringLiteral("avatarUrl")).toString()},
                           {"isBusiness", person.value(QStringLiteral("isBusiness")).toBool()}});
    }
    self->debts_->setRows(debtRows);
    self->people_->setRows(peopleRows);
    // Sent once both lists are filled, so empty() and message() are read against the final counts.
    emit self->changed();
}
