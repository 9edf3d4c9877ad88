/*
 * Shapes each event of a debt into display values and feeds them to a paged list with a filter
 * row. The list needs both a debt and a provider container, which may arrive in either order, so
 * setDebt() and onContainerReady() both end in start(), and the later of the two creates the list.
 * A row's values are worked out from its event and the events next to it, which is how day
 * headings appear without rows of their own. A tap comes back through open() with the strings the
 * row was given.
 */
#include "app/features/debt_detail/presentation/widgets/history_view.h"

#include "app/core/debts/domain/relative_time.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/l10n/separators.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/features/debt_detail/application/debt_detail_providers.h"
#include "framework/platform/app_clock.h"

namespace {

using HistoryHandle = PagedListHandleOf<ActivityController>;

// Moves the instant on by three hours but leaves it labelled as UTC, so only its date and time
// fields mean anything: 22:30 UTC reads as 01:30 on the next day. Converting the result to another
// zone would shift it twice.
QDateTime utc3(fw::Instant at) { return QDateTime::fromMSecsSinceEpoch(at.millis(), Qt::UTC).addSecs(3 * 3600); }

}  // namespace

QString dayLabel(const AppLocalizations& l10n, QDate day, QDate today) {
    // Positive for past days: the 4th seen from the 5th gives 1. A future day gives a negative
    // number and so falls through to the full date.
    const qint64 n = daysBetween(day, today);
    if (n == 0) return l10n.detailTexts().today();
    if (n == 1) return l10n.detailTexts().yesterday();
    return DateL10n::fullDate(day);
}

QString agoText(const AppLocalizations& l10n, fw::Instant at, fw::Instant now) {
    // A further alternative in Ago would need its own branch, since the std::get at the end throws
    // for anything but AtTime.
    const Ago ago = agoOf(at, now);
    if (std::holds_alternative<JustNow>(ago)) return l10n.homeTexts().agoJustNow();
    if (const auto* m = std::get_if<MinutesAgo>(&ago)) return l10n.homeTexts().agoMinutes(int(m->minutes));
    if (const auto* h = std::get_if<HoursAgo>(&ago)) return l10n.homeTexts().agoHours(int(h->hours));
    return displayDigits(hhmm(std::get<AtTime>(ago).local.time()));
}

QString fullTimeText(fw::Instant at) {
    // Date and time must use the same offset, or an event near midnight would pair one day's date
    // with another day's time.
    return DateL10n::fullDate(baghdadDate(at)) + partSeparator() + displayDigits(hhmm(utc3(at).time()));
}

QList<FilterGroup> historyFilterGroups(const AppLocalizations& l10n, const Debt& debt) {
    // Keys and option ids are fixed strings apart from the translated labels, so a change of
    // language rebuilds the labels and leaves the ids as they were.
    FilterGroup kind{QStringLiteral("kind"),
                     l10n.detailTexts().historyKind(),
                     {{QStringLiteral("created"), l10n.detailTexts().historyCreated(), {}, {}},
                      {QStringLiteral("payments"), l10n.detailTexts().historyPayments(), {}, {}},
                      {QStringLiteral("approvals"), l10n.detailTexts().historyApprovals(), {}, {}},
                      {QStringLiteral("changes"), l10n.detailTexts().historyChanges(), {}, {}},
                      {QStringLiteral("photos"), l10n.detailTexts().historyPhotos(), {}, {}}},
                     true};
    FilterGroup person{QStringLiteral("actor"),
                       l10n.detailTexts().historyPerson(),
                       {{QStringLiteral("me"), l10n.detailTexts().you(), {}, {}},
                        {QString::number(debt.otherParty.id), debt.otherParty.name, {}, {}}},
                       false};
    FilterGroup dates;
    dates.key = QStringLiteral("from");
    dates.toKey = QStringLiteral("to");
    dates.label = l10n.detailTexts().historyDates();
    dates.kind = FilterKind::dateRange;
    return {kind, person, dates};
}

HistoryTap historyTapOf(const Activity& a) {
    // An id that is present but empty counts as absent, so a result other than none means the
    // matching id can be dereferenced and used as a target.
    if (a.changeRequestId && !a.changeRequestId->isEmpty()) return HistoryTap::changeRequest;
    if (a.entryId && !a.entryId->isEmpty()) return HistoryTap::entry;
    return HistoryTap::none;
}

HistoryViewModel::HistoryViewModel(QObject* parent) : L10nViewModel(parent), filterBar_(new FilterBarModel(this)) {
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        // Row values hold finished text in the old language, so they are dropped here and the
        // filter labels are rebuilt. The texts can change before a list or a debt is there, hence
        // both checks.
        if (list_) list_->model()->invalidateValues();
        if (debt_) filterBar_->setGroups(historyFilterGroups(l10n(), *debt_));
    });
}

void HistoryViewModel::setDebt(const std::optional<Debt>& debt) {
    debt_ = debt;
    // The groups are set again even for the same debt, because the person option carries the other
    // party's name. Without a debt the previous list and groups stay.
    if (debt_) filterBar_->setGroups(historyFilterGroups(l10n(), *debt_));
    start();
}

void HistoryViewModel::onContainerReady() {
    filterBar_->setContainer(container());
    start();
}

void HistoryViewModel::start() {
    fw::ProviderContainer* c = container();
    // A new copy of the same debt must not replace the list object the view is bound to, so the
    // list is made again only when the id differs.
    if (!c || !debt_ || startedFor_ == debt_->id) return;
    startedFor_ = debt_->id;
    // Null on the first run, where delete does nothing. After a change of debt, listChanged at the
    // end makes QML fetch the new handle.
    delete list_;
    static const QHash<int, QByteArray> roles{{HeadingRole, "heading"},
                                              {FirstHeadingRole, "firstHeading"},
                                              {LastOfDayRole, "lastOfDay"},
                                              {ActorNameRole, "actorName"},
                                              {AvatarRole, "avatarUrl"},
                                              {SystemRole, "system"},
                                              {DescriptionRole, "description"},
                                              {AgoRole, "ago"},
                                              {FullTimeRole, "fullTime"},
                                              {ViaRole, "via"},
                                              {TapRole, "tap"},
                                              {TargetRole, "target"},
                                              {AccessibleNameRole, "accessibleName"},
                                              {HistoryRole, "history"}};
    HistoryHandle::Model::NeighbourValues values = [this](const Activity& row, const Activity* before,
                                                          const Activity* after) {
        const QDate day = baghdadDate(row.createdAt);
        // For events on the 5th, 5th and 4th, the first and third rows get a heading, and the
        // second and third are the last of their day. The last row loaded has no neighbour after
        // it and so also ends its day.
        const bool heading = !before || daysBetween(baghdadDate(before->createdAt), day) != 0;
        const bool last = !after || baghdadDate(after->createdAt) != day;
        // The tap decides which id goes into TargetRole below; for none, both the tap and the
        // target stay empty.
        const HistoryTap tap = historyTapOf(row);
        // The device name is isolated because it may run in the other direction than the sentence
        // around it.
        const QString via = row.viaDevice && !row.viaDevice->isEmpty()
                                ? l10n().detailTexts().viaDevice(isolate(*row.viaDevice))
                                : QString();
        const QString description = displayDigits(row.description);
        // Measured against the clock at the moment the values are worked out. The same text goes
        // into the spoken name, so eye and ear get the same age.
        const QString ago = shaped(agoText(l10n(), row.createdAt, AppClock::now()));
        // The row as screen readers hear it: what happened, when, and from which device.
        QStringList spoken{description, ago};
        if (!via.isEmpty()) spoken << via;
        return QHash<int, QVariant>{{HeadingRole, heading ? shaped(dayLabel(l10n(), day, baghdadToday())) : QString()},
                                    {FirstHeadingRole, !before},
                                    {LastOfDayRole, last},
                                    {ActorNameRole, row.actor ? row.actor->name : QString()},
                                    {AvatarRole, row.actor ? row.actor->avatarUrl.value_or(QString()) : QString()},
                                    {SystemRole, !row.actor.has_value()},
                                    {DescriptionRole, description},
                                    {AgoRole, ago},
                                    {FullTimeRole, shaped(fullTimeText(row.createdAt))},
                                    {ViaRole, via},
                                    {TapRole, tap == HistoryTap::changeRequest ? QStringLiteral("change")
                                              : tap == HistoryTap::entry       ? QStringLiteral("entry")
                                                                               : QString()},
                                    {TargetRole, tap == HistoryTap::changeRequest ? *row.changeRequestId
                                                 : tap == HistoryTap::entry       ? *row.entryId
                                                                                  : QString()},
                                    {AccessibleNameRole, spoken.join(QStringLiteral(". "))},
                                    {HistoryRole, QVariant::fromValue(this)}};
    };
    list_ = makePagedListHandle(*c, activityProvider(debt_->id), roles, std::move(values), this);
    // The filter row must be bound to the new handle, as the one it followed before has been
    // deleted.
    filterBar_->bindTo(list_);
    emit listChanged();
}

QString HistoryViewModel::emptyText() const { return l10n().detailTexts().historyEmpty(); }

void HistoryViewModel::open(const QString& tap, const QString& target) {
    // Rows that lead nowhere carry an empty target, so a tap on them ends here.
    if (target.isEmpty()) return;
    // The two strings must match those given for TapRole in start(); another value does nothing.
    if (tap == QStringLiteral("change")) {
        if (container()) read(routerProvider)->router().push(Routes::changeRequest(target));
    } else if (tap == QStringLiteral("entry")) {
        if (onOpenEntry) onOpenEntry(target);
    }
}
