/*
 * Feeds a screen of activity events: a paged list, whose row texts are built here, and a filter
 * bar bound to that list. The bar exists from construction, but the list needs the provider
 * container and stays null until onContainerReady, which is why rowsChanged and filtered test for
 * it. Later on, new texts and the hide-amounts setting make the views read the rows again, while
 * new texts or a changed friends list rebuild the filter groups.
 */
#include "app/features/debts/presentation/activity_screen.h"

#include "app/core/data/friends_repository.h"
#include "app/core/data/home_privacy.h"
#include "app/core/debts/domain/relative_time.h"
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/localization_chain.h"
#include "app/core/l10n/numerals.h"
#include "app/core/l10n/separators.h"
#include "app/core/money/amount_input.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "framework/platform/app_clock.h"

#include <QQmlEngine>

ActivityScreenModel::ActivityScreenModel(QObject* parent) : L10nViewModel(parent), bar_(new FilterBarModel(this)) {
    // Group labels and row texts are plain strings already put in one language, so both have to be
    // made again when the texts change. This may run before the container is ready; rowsChanged
    // then does nothing.
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        bar_->setGroups(groups());
        rowsChanged();
        emit changed();
    });
}

void ActivityScreenModel::onContainerReady() {
    fw::ProviderContainer& c = *container();
    // The bar is made here, outside the engine's object creation: it follows the screen's scope.
    if (QQmlEngine* engine = qmlEngine(this)) bar_->setL10nScope(L10nScope::of(engine));
    // Every role of a row from one computation of its texts.
    const auto values = [this](const GlobalActivity& item) {
        // The texts depend on hidden_, the current language and the clock at the moment of the
        // call, none of which belongs to the item. A change of the first two therefore has to be
        // announced through rowsChanged.
        const ActivityTileTexts t =
            activityTileTexts(l10n(), item, hidden_, AppClock::now(), [this](const QString& s) { return shaped(s); });
        return QHash<int, QVariant>{{DebtIdRole, t.debtId},
                                    {HasActorRole, t.hasActor},
                                    {ActorNameRole, t.actorName},
                                    {ActorAvatarRole, t.actorAvatar},
                                    {ActorBusinessRole, t.actorBusiness},
                                    {DescriptionRole, t.description},
                                    {MetaRole, t.meta},
                                    {MetaNameRole, t.metaName},
                                    {BusinessRole, t.business},
                                    {AccessibleNameRole, t.accessibleName},
                                    {EntryRole, QVariant::fromValue(t)}};
    };
    // The names here are what QML delegates bind to, and each role needs its entry in the values
    // above as well, or the delegate gets nothing for it.
    list_ = makePagedListHandle(c, allActivityProvider,
                                {{DebtIdRole, "debtId"},
                                 {HasActorRole, "hasActor"},
                                 {ActorNameRole, "actorName"},
                                 {ActorAvatarRole, "actorAvatar"},
                                 {ActorBusinessRole, "actorBusiness"},
                                 {DescriptionRole, "description"},
                                 {MetaRole, "meta"},
                                 {MetaNameRole, "metaName"},
                                 {BusinessRole, "business"},
                                 {AccessibleNameRole, "accessibleName"},
                                 {EntryRole, "entry"}},
                                values, this);
    // The empty view's title and body depend on whether the query has filters, so a new query has
    // to announce them again.
    connect(list_, &PagedListHandle::queryChanged, this, &ActivityScreenModel::changed);
    bar_->bindTo(list_);

    // The watch also returns the starting value. In the callback hidden_ is set before
    // rowsChanged, because the row texts read it; an unchanged value stops early and spares the
    // views a full reread.
    hidden_ = watch(hideHomeAmountsProvider, [this] {
        const bool now = read(hideHomeAmountsProvider);
        if (now == hidden_) return;
        hidden_ = now;
        rowsChanged();
        emit changed();
    });
    watch(friendsListProvider, [this] { takeFriends(); });
    // Called once directly so that the filter groups exist from the start, without waiting for the
    // friends list to change.
    takeFriends();
    emit changed();
}

void ActivityScreenModel::takeFriends() {
    QList<FilterOption> options;
    for (const auto& f : read(friendsListProvider).items)
        options.append({QString::number(f->person.id), f->person.name, {}, {}});
    // The second test matters at the start: with no friends loaded both lists are empty and equal,
    // yet the bar still needs its kinds and dates.
    if (options == friends_ && !bar_->groups().isEmpty()) return;
    friends_ = options;
    bar_->setGroups(groups());
}

void ActivityScreenModel::rowsChanged() {
    if (!list_) return;
    PagedListModel* m = list_->model();
    // Without a list of roles, dataChanged covers every role of the rows. The count is tested
    // first because an empty model would give a last index of -1.
    if (m->rowCount() > 0) emit m->dataChanged(m->index(0), m->index(m->rowCount() - 1));
}

QList<FilterGroup> ActivityScreenModel::groups() const {
    const AppLocalizations& t = l10n();
    // Indexed by int(kind), so these follow the numeric order of ActivityKind, whatever order
    // kActivityKinds lists them in. A new kind needs its label here too, or the lookup runs past
    // the array.
    const QString labels[] = {t.detailTexts().historyCreated(), t.detailTexts().historyPayments(),
                              t.detailTexts().historyApprovals(), t.detailTexts().historyChanges(),
                              t.detailTexts().historyPhotos()};
    QList<FilterOption> kinds;
    for (ActivityKind kind : kActivityKinds) kinds.append({nameOf(kind), labels[int(kind)], {}, {}});
    // Several kinds can be chosen together, but one friend at a time. The date group writes two
    // query keys, "from" and "to".
    return {
        {QStringLiteral("kind"), t.detailTexts().historyKind(), kinds, true, FilterKind::choice, {}, {}},
        {QStringLiteral("friend"), t.homeTexts().filterFriend(), friends_, false, FilterKind::choice, {}, {}},
        {QStringLiteral("from"),
         t.detailTexts().historyDates(),
         {},
         false,
         FilterKind::dateRange,
         QStringLiteral("to"),
         {}},
    };
}

QString ActivityScreenModel::title() const { return l10n().homeTexts().activityTitle(); }

bool ActivityScreenModel::filtered() const { return list_ && list_->query().hasFilters(); }

QString ActivityScreenModel::emptyTitle() const {
    return filtered() ? l10n().homeTexts().activityNoMatchTitle() : l10n().homeTexts().activityEmptyTitle();
}

QString ActivityScreenModel::emptyBody() const {
    return filtered() ? l10n().homeTexts().activityNoMatchBody() : l10n().homeTexts().activityEmptyBody();
}

QString ActivityScreenModel::emptyGlyph() { return Icon::text(Icon::ClockOutline); }

void ActivityScreenModel::openDebt(const QString& debtId) {
    if (debtId.isEmpty()) return;
    read(routerProvider)->router().push(Routes::debt(debtId));
}
