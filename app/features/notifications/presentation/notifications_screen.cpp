/*
 * Builds the notification feed: each notification becomes one display-ready row, and filter
 * changes go out as new list queries. onContainerReady creates the paged list with a function that
 * computes a row from its notification and the one above, and watches the unread count. The
 * filters are kept only in the list's query, from which the chips, the unread switch and the empty
 * view are derived. The attached scope at the end lets QML objects find the screen's model by
 * searching up their contexts.
 */
#include "app/features/notifications/presentation/notifications_screen.h"

#include "app/core/l10n/generated/l10n_notifications_texts.h"
#include "app/core/registry/shell_sources.h"
#include "app/core/routing/app_router.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/widgets/feedback.h"
#include "app/features/notifications/application/notification_links.h"
#include "app/features/notifications/domain/notification_time.h"
#include "app/features/notifications/presentation/notification_category_style.h"
#include "framework/async/detach.h"
#include "framework/platform/app_clock.h"
#include "framework/platform/haptics.h"

#include <QQmlContext>
#include <QtQml/qqml.h>

namespace {

bool avatarShown(const AppNotification& n) {
    // A deleted actor counts as none. The row's glyph is filled in either case.
    if (!n.actor || n.actor->isDeleted) return false;
    // A notification without a category is treated like debts, so its actor can show. The
    // categories listed below show no avatar even when there is an actor; a category not listed
    // shows one.
    switch (n.category.value_or(NotificationCategory::debts)) {
    case NotificationCategory::reminders:
    case NotificationCategory::plan:
    case NotificationCategory::account:
    case NotificationCategory::announcements: return false;
    default: return true;
    }
}

// Pictures load only over https.
QString safePicture(const std::optional<QString>& url) {
    return url && url->startsWith(QLatin1String("https://")) ? *url : QString();
}

}  // namespace

NotificationRowTexts notificationRowTexts(const AppLocalizations& l10n, const AppNotification& n,
                                          const AppNotification* previous, fw::Instant now,
                                          const std::function<QString(const QString&)>& shape) {
    NotificationRowTexts t;
    t.id = n.id;
    t.route = n.route.value_or(QString());
    // Days are compared as Baghdad dates, not UTC ones. Neighbouring rows from 20:30 and 21:30 UTC
    // fall at 23:30 and 00:30 there, on two dates, so the lower row gets a header.
    const QDate day = baghdadDate(n.createdAt);
    t.first = previous == nullptr;
    if (!previous || baghdadDate(previous->createdAt) != day)
        t.dayHeader = notificationDayLabel(l10n, day, baghdadDate(now));
    t.unread = n.isUnread();
    t.showsAvatar = avatarShown(n);
    if (t.showsAvatar) {
        // avatarShown has already required an actor, so it can be dereferenced here. Without an
        // avatar the three actor fields keep their defaults.
        t.avatarUrl = safePicture(n.actor->avatarUrl);
        t.actorName = n.actor->name;
        t.actorBusiness = n.actor->isBusiness();
    }
    t.glyph = categoryIcon(n.category);
    t.tone = categoryColors(n.category);
    t.title = n.title;
    t.body = n.body;
    t.time = notificationTime(l10n, n.createdAt, now);
    QStringList parts;
    if (t.unread) parts << l10n.notificationsTexts().notifUnreadLabel();
    // Empty parts are left out so that the join leaves no stray full stops: a read row with a
    // title, no body and a time gives just "title. time".
    for (const QString& s : {shape(n.title), shape(n.body), t.time})
        if (!s.isEmpty()) parts << s;
    t.accessibleName = parts.join(QStringLiteral(". "));
    return t;
}

NotificationsScreenModel::NotificationsScreenModel(QObject* parent) : L10nViewModel(parent) {
    // The rows hold texts that are already translated, so a language change has to recompute them
    // besides notifying the properties.
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        rowsChanged();
        emit changed();
    });
}

void NotificationsScreenModel::onContainerReady() {
    fw::ProviderContainer& c = *container();
    // A row's day header depends on the row above it: the model recomputes a row when its neighbours change.
    const auto values = [this](const AppNotification& n, const AppNotification* before, const AppNotification*) {
        // The clock is read on each computation, so a row's day and time labels stay as of that
        // moment until the row is computed again.
        const NotificationRowTexts t =
            notificationRowTexts(l10n(), n, before, AppClock::now(), [this](const QString& s) { return shaped(s); });
        return QHash<int, QVariant>{{IdRole, t.id}, {RouteRole, t.route}, {EntryRole, QVariant::fromValue(t)}};
    };
    list_ = makePagedListHandle(c, notificationsListProvider,
                                {{IdRole, "notificationId"}, {RouteRole, "route"}, {EntryRole, "entry"}},
                                PagedListHandleOf<NotificationsController>::Model::NeighbourValues(values), this);
    // The filter properties are read from the query, so its changes are passed on as this model's
    // own.
    connect(list_, &PagedListHandle::queryChanged, this, &NotificationsScreenModel::changed);
    unread_ = watch(unreadBadgeProvider, [this] {
        unread_ = read(unreadBadgeProvider);
        emit changed();
    });
    emit changed();
}

void NotificationsScreenModel::rowsChanged() {
    // The language can change before the container is there; rows made later use the new texts
    // anyway.
    if (!list_) return;
    list_->model()->invalidateValues();
}

QString NotificationsScreenModel::title() const { return l10n().notificationsTexts().navNotifications(); }
QString NotificationsScreenModel::markAllLabel() const { return l10n().notificationsTexts().markAllRead(); }
QString NotificationsScreenModel::settingsLabel() const {
    return l10n().notificationsTexts().notificationSettingsTitle();
}
QString NotificationsScreenModel::markAllGlyph() { return Icon::text(Icon::Check); }
QString NotificationsScreenModel::settingsGlyph() { return Icon::text(Icon::Cog); }
QString NotificationsScreenModel::unreadOnlyLabel() const { return l10n().notificationsTexts().notifUnreadOnly(); }

bool NotificationsScreenModel::unreadOnly() const {
    if (!list_) return false;
    // No list and no status filter both read as off.
    return list_->query().filter(QStringLiteral("status")).value_or(QStringList()).contains(QStringLiteral("unread"));
}

std::optional<QString> NotificationsScreenModel::categoryFilter() const {
    if (!list_) return std::nullopt;
    const QStringList values = list_->query().filter(QStringLiteral("category")).value_or(QStringList());
    if (values.isEmpty()) return std::nullopt;
    // Only the first value counts; selectCategory never sets more than one.
    return values.first();
}

QList<NotificationChip> NotificationsScreenModel::chipList() const {
    const auto selected = categoryFilter();
    // The first chip has an empty word, which selectCategory reads as clearing. It is selected
    // while no category is set, whatever the unread filter says.
    QList<NotificationChip> out{
        NotificationChip{QString(), l10n().notificationsTexts().notifFilterAll(), QString(), !selected.has_value()}};
    for (const auto& pair : kNotificationCategoryWords) {
        const QString word = QString::fromLatin1(pair.wire);
        // Comparing an empty optional with a word is false, so without a category filter none of
        // these chips is selected.
        out.append(
            NotificationChip{word, categoryLabel(l10n(), pair.value), categoryIcon(pair.value), selected == word});
    }
    return out;
}

// Lets the empty view tell a feed with nothing in it from filters that match nothing.
bool NotificationsScreenModel::hasFilters() const { return list_ && list_->query().hasFilters(); }

QString NotificationsScreenModel::emptyTitle() const {
    return hasFilters() ? l10n().notificationsTexts().notifEmptyFilteredTitle()
                        : l10n().notificationsTexts().notifEmptyTitle();
}
QString NotificationsScreenModel::emptyBody() const {
    return hasFilters() ? l10n().notificationsTexts().notifEmptyFilteredBody()
                        : l10n().notificationsTexts().notifEmptyBody();
}
QString NotificationsScreenModel::emptyGlyph() const {
    return Icon::text(hasFilters() ? Icon::FilterOutline : Icon::BellOutline);
}

void NotificationsScreenModel::setQuery(ListQuery query) {
    if (!list_) return;
    fw::detach(list_->setQuery(std::move(query)), "[kivora.notifications] filter");
    // Emitted without waiting for the detached task, so the properties are read again before the
    // new rows need to have arrived.
    emit changed();
}

void NotificationsScreenModel::toggleUnreadOnly() {
    if (!list_) return;
    // The new state is derived from the query itself, not from a separate flag. An empty list
    // means no status filter, which is how unreadOnly reads it.
    const QStringList status = unreadOnly() ? QStringList() : QStringList{QStringLiteral("unread")};
    setQuery(list_->query().withFilter(QStringLiteral("status"), status));
}

void NotificationsScreenModel::selectCategory(const QString& word) {
    if (!list_) return;
    // An empty word must clear the filter rather than be sent as a value. With nothing selected,
    // the comparison is false for any non-empty word, which then sets the filter.
    const bool clear = word.isEmpty() || categoryFilter() == word;
    setQuery(list_->query().withFilter(QStringLiteral("category"), clear ? QStringList() : QStringList{word}));
}

QCoro::QmlTask NotificationsScreenModel::markAll() { return markAllTask(); }

QCoro::Task<void> NotificationsScreenModel::markAllTask() {
    auto alive = aliveGuard();
    // One copy serves both the threshold and the number in the question. A count of exactly 10
    // goes ahead without asking, 11 asks.
    const int n = unread_;
    if (n > 10) {
        const bool yes = co_await confirmSheet(this, l10n().notificationsTexts().markAllReadConfirmTitle(),
                                               l10n().notificationsTexts().markAllReadConfirmBody(n),
                                               l10n().notificationsTexts().markAllRead(), false, markAllGlyph());
        // The sheet can stay open longer than the screen, so a yes alone is not enough to go on.
        if (!yes || !alive) co_return;
    }
    // Read while the model is known to be alive; after the next co_await this is used only behind
    // alive.
    auto actions = read(notificationActionsProvider);
    try {
        co_await actions->markAllRead();
        if (alive) Toast::success(this, l10n().notificationsTexts().markedAllRead());
    } catch (const ApiException&) {
        // A refusal by the server is shown but not logged, unlike the failures caught below.
        if (alive) Toast::failure(this, std::current_exception());
    } catch (...) {
        // Not a refusal of the server: one log line and the general failure toast, never out into the event loop.
        qWarning().noquote() << "[kivora.notifications] mark all failed:" << fw::describe(std::current_exception());
        if (alive) Toast::failure(this, std::current_exception());
    }
}

void NotificationsScreenModel::openSettings() {
    read(routerProvider)->router().push(QStringLiteral("/profile/notifications"));
}

void NotificationsScreenModel::openAt(int index) {
    if (!list_) return;
    // The cast reaches the typed notifications behind the list's general model; if it fails,
    // nothing is opened.
    auto* rows = dynamic_cast<PagedRowsModel<AppNotification>*>(list_->model());
    // An index outside the loaded rows, such as -1 for no current row, is ignored.
    if (!rows || index < 0 || qsizetype(index) >= rows->rows().size()) return;
    const AppNotification& n = *rows->rows().at(index);
    open(n.id, n.route.value_or(QString()));
}

void NotificationsScreenModel::open(const QString& id, const QString& route) {
    playHaptic(this, fw::HapticKind::selection);
    // Rows carry a missing route as an empty string, because their role holds a plain string; here
    // it becomes none again.
    openNotificationLink(read(routerProvider)->router(), id, route.isEmpty() ? std::nullopt : std::optional(route),
                         true);
}

NotificationsScreenScope::NotificationsScreenScope(QObject* owner) : QObject(owner), owner_(owner) {}

NotificationsScreenScope* NotificationsScreenScope::qmlAttachedProperties(QObject* owner) {
    // The owner is also the QObject parent, so the scope is destroyed together with the object it
    // is attached to.
    return new NotificationsScreenScope(owner);
}

NotificationsScreenModel* NotificationsScreenScope::model() const {
    // Tests set_ and not model_, so a scope that was explicitly given null answers null instead of
    // searching.
    if (set_) return model_;
    if (!looked_) {
        // The search runs once, on the first read, and finding nothing is remembered too. The
        // root's setModel therefore has to come before the first read from another object.
        looked_ = true;
        source_ = findSource();
        if (source_) {
            // Forwarded so that bindings on this object follow a later change of the model at the
            // source.
            connect(source_, &NotificationsScreenScope::modelChanged, this, &NotificationsScreenScope::modelChanged);
        }
    }
    // Asked anew on each read instead of being cached, so the answer follows the source. source_
    // turns null by itself when the source is destroyed.
    return source_ ? source_->model() : nullptr;
}

void NotificationsScreenScope::setModel(NotificationsScreenModel* model) {
    // The first call has to get through even with null, which equals the initial model_, because
    // it is what sets set_.
    if (set_ && model_ == model) return;
    set_ = true;
    model_ = model;
    emit modelChanged();
}

// The nearest context object up the owner's contexts whose scope was set (the screen's root).
NotificationsScreenScope* NotificationsScreenScope::findSource() const {
    // Starts at the owner's own context and walks outward; an owner without a context ends the
    // loop at once with null.
    for (QQmlContext* context = qmlContext(owner_); context; context = context->parentContext()) {
        QObject* object = context->contextObject();
        // A context need not have an object, and the owner's scope is the one asking, so both
        // cases move on to the parent.
        if (!object || object == owner_) continue;
        // The false argument asks for an existing scope only, so the search attaches no new scopes
        // to the objects it passes.
        auto* scope = qobject_cast<NotificationsScreenScope*>(
            qmlAttachedPropertiesObject<NotificationsScreenScope>(object, false));
        // A scope can exist without ever having been set, since merely reading model on an object
        // creates one. Such a scope is no source, and the search goes on upward.
        if (scope && scope->set_) return scope;
    }
    return nullptr;
}
