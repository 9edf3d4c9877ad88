/*
 * Turns one activity record into the finished strings of a tile. The caller supplies the current
 * time, the hidden flag and the digit shaper, so the result depends on the arguments and not on a
 * clock or setting read here.
 */
#include "app/core/debts/qml/widgets/activity_tile.h"

#include "app/core/debts/domain/relative_time.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/localization_chain.h"
#include "app/core/l10n/numerals.h"
#include "app/core/l10n/separators.h"
#include "app/core/money/amount_input.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"

QString activityTimeText(const AppLocalizations& l10n, fw::Instant createdAt, fw::Instant now) {
    // Compares calendar days in UTC+3, not elapsed hours: an event at 23:50 seen at 00:10 is
    // twenty minutes old but already shows its date.
    if (baghdadDate(createdAt) != baghdadDate(now)) return DateL10n::fullDate(baghdadDate(createdAt));
    // One overload for each alternative agoOf can return; std::visit won't compile if an
    // alternative has no matching overload.
    struct Visit {
        const AppLocalizations& l10n;
        QString operator()(const JustNow&) const { return l10n.homeTexts().agoJustNow(); }
        QString operator()(const MinutesAgo& a) const { return l10n.homeTexts().agoMinutes(int(a.minutes)); }
        QString operator()(const HoursAgo& a) const { return l10n.homeTexts().agoHours(int(a.hours)); }
        QString operator()(const AtTime& a) const { return displayDigits(hhmm(a.local.time())); }
    };
    return std::visit(Visit{l10n}, agoOf(createdAt, now));
}

ActivityTileTexts activityTileTexts(const AppLocalizations& l10n, const GlobalActivity& item, bool hidden,
                                    fw::Instant now, const TextShaper& shape) {
    ActivityTileTexts t;
    const Activity& a = item.activity;
    t.debtId = item.debt.id;
    // Without an actor the name and avatar stay empty and hasActor stays false. A missing avatar
    // address becomes an empty string too.
    if (a.actor) {
        t.hasActor = true;
        t.actorName = a.actor->name;
        t.actorAvatar = a.actor->avatarUrl.value_or(QString());
        t.actorBusiness = a.actor->isBusiness();
    }
    // Masking comes first, so maskAmounts sees the sentence as it arrived and not after shape has
    // rewritten it.
    t.description = shape(hidden ? maskAmounts(a.description) : a.description);
    t.metaName = isolate(item.debt.otherParty.name);
    t.business = item.debt.otherParty.isBusiness();
    // Every part but the time is isolated, so the line starts with the reading direction's mark: a run of it
    // that holds no word of the language would otherwise be laid out left to right.
    const QString mark =
        appLanguageFromCode(l10n.localeName()) == AppLanguage::en ? QString() : QStringLiteral("\u200F");
    // metaName goes in with its isolation characters, so the same string can be found again inside
    // meta.
    t.meta = mark + isolate(item.debt.title) + partSeparator() + t.metaName + partSeparator() +
             activityTimeText(l10n, a.createdAt, now);
    // Uses the finished description, so amounts masked on screen are not read aloud from the
    // sentence either.
    t.accessibleName = t.description + QStringLiteral(", ") + t.meta;
    return t;
}
