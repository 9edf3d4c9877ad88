/*
 * Turns one currency's analytics block into the content of the home cards. analyticsCards picks
 * the kinds and titles to show, then analyticsCardData runs the filler for one kind and returns a
 * HomeCard. The fillers call the geometry functions, which reduce amounts to integer thousandths
 * and saturating sums, and add the localized texts. Today's date and the layout direction come in
 * as arguments, and nothing is kept between calls, so cards can be built in any order. The hidden
 * flag changes texts only; the numeric amounts go into the card either way.
 */
#include "app/features/home/presentation/analytics_sections.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/separators.h"
#include "app/core/money/amount_input.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/saturating.h"

#include <QVariantList>
#include <algorithm>

QString nameOf(AnalyticsCardKind kind) {
    switch (kind) {
    case AnalyticsCardKind::timeline: return QStringLiteral("timeline");
    case AnalyticsCardKind::months: return QStringLiteral("months");
    case AnalyticsCardKind::types: return QStringLiteral("types");
    case AnalyticsCardKind::people: return QStringLiteral("people");
    case AnalyticsCardKind::onTime: return QStringLiteral("onTime");
    }
    // Reached only by a value outside the enumerators. Without a default label, compilers can warn
    // when a new kind has no case here.
    return {};
}

QList<AnalyticsCardSpec> analyticsCards(const AppLocalizations& l10n, const CurrencyAnalytics& block) {
    // The timeline card is unconditional, so the list is never empty; the others join only when
    // they have something to draw. The append order follows the enum, and compactHomeRows relies
    // on that because the kind is part of a row's key.
    QList<AnalyticsCardSpec> cards{{AnalyticsCardKind::timeline, l10n.homeTexts().timelineTitle()}};
    if (hasMonthsCard(block)) cards.append({AnalyticsCardKind::months, l10n.homeTexts().chartMonthsTitle()});
    if (!block.byType.isEmpty()) cards.append({AnalyticsCardKind::types, l10n.homeTexts().chartTypesTitle()});
    // One card covers both directions. With only people the user owes, the title names that list;
    // with both lists it names the first, and peopleData supplies the subheading for the second.
    if (!block.topOweMe.isEmpty() || !block.topIOwe.isEmpty())
        cards.append({AnalyticsCardKind::people,
                      block.topOweMe.isEmpty() ? l10n.homeTexts().topIOweTitle() : l10n.homeTexts().topOweMeTitle()});
    // One ring with a count is enough for the card; onTimeData still draws both.
    if (block.onTimeToMe.total > 0 || block.onTimeByMe.total > 0)
        cards.append({AnalyticsCardKind::onTime, l10n.homeTexts().onTimeTitle()});
    return cards;
}

QList<DueItem> timelineDues(const QList<DueItem>& upcoming, Currency currency) {
    QList<DueItem> out;
    for (const DueItem& item : upcoming) {
        // The cap counts matches, not items looked at: dues in other currencies are skipped
        // without using up one of the three places. Nothing is sorted here, so the caller's order
        // decides which three show.
        if (out.size() == 3) break;
        if (item.amount.currency == currency) out.append(item);
    }
    return out;
}

// ---- Timeline strip -----------------------------------------------------------------------------------------

TimelineGeometry timelineGeometry(const QList<TimelineDay>& days, QDate today) {
    TimelineGeometry g;
    g.empty = days.isEmpty();
    // Each direction has its own maximum, so the tallest bar fills its half even when the other
    // direction's amounts are far larger; the split below shows the relation between the two.
    // Starting at 0 keeps negative amounts out.
    qint64 maxIn = 0;
    qint64 maxOut = 0;
    for (const TimelineDay& d : days) {
        maxIn = std::max(maxIn, d.receive.amount);
        maxOut = std::max(maxOut, d.pay.amount);
    }
    g.sumIn = sumSaturating(days, [](const TimelineDay& d) { return d.receive.amount; });
    g.sumOut = sumSaturating(days, [](const TimelineDay& d) { return d.pay.amount; });
    // With no amounts the halves are equal; with one direction only, that direction takes the
    // whole strip. Otherwise the maxima share it, held to 250..750 so that neither half gets too
    // thin to read: maxima of 300 and 200 give 600, while 900 and 100 give 900, cut to 750.
    if (maxIn <= 0 && maxOut <= 0) g.split = 500;
    else if (maxIn <= 0) g.split = 0;
    else if (maxOut <= 0) g.split = 1000;
    else  // in 128 bits: the sum of the maxima may not fit in 64
        g.split = std::clamp<qint64>(saturated(__int128(maxIn) * 1000 / (__int128(maxIn) + maxOut)), 250, 750);
    // A positive amount gets at least 120 thousandths so it stays visible beside a large one: 5
    // against a maximum of 1000 would be 5 and becomes 120. The early return keeps zero days
    // without a bar, and it also means max is above 0 whenever perMille is called, as max is at
    // least the amount.
    auto bar = [](qint64 amount, qint64 max) -> qint64 {
        if (amount <= 0) return 0;
        return std::max<qint64>(perMille(amount, max), 120);
    };
    for (const TimelineDay& d : days) {
        const qint64 index = today.daysTo(d.date);
        // This check guards the array access below: columns has exactly 30 entries, and the days
        // come from the caller.
        if (index < 0 || index > 29) continue;
        g.columns[size_t(index)] = {bar(d.receive.amount, maxIn), bar(d.pay.amount, maxOut)};
    }
    // The step of 7 ties each label to a column: label 2 is today + 14 and belongs to column 14.
    for (int i = 0; i < 4; ++i) g.labelDays[size_t(i)] = today.addDays(7 * i);
    return g;
}

QStringList timelineLabels(const AppLocalizations& l10n, const TimelineGeometry& geometry) {
    // The first label is the word for today instead of a date, so the loop starts at 1 and
    // labelDays[0] is not printed.
    QStringList out{l10n.frameTexts().timelineToday()};
    for (size_t i = 1; i < 4; ++i) out << DateL10n::chartDate(geometry.labelDays[i]);
    return out;
}

// ---- Months chart -------------------------------------------------------------------------------------------

bool hasMonthsCard(const CurrencyAnalytics& block) {
    // Tests for other than zero, not above zero, and ignores discounts: a block whose months hold
    // only discounts gets no months card, and so no discounts line.
    return std::any_of(block.months.begin(), block.months.end(),
                       [](const MonthFlow& m) { return m.received.amount != 0 || m.paid.amount != 0; });
}

int monthNumberOf(const QString& month) {
    const int dash = month.indexOf(QLatin1Char('-'));
    // Text without a dash or without a number after it falls back to 12, the month that monthShort
    // also uses as its default. "2024-03" has its dash at 4, so the two characters from 5 are "03"
    // and the result is 3. The range is not checked: "2024-13" gives 13.
    if (dash < 0) return 12;
    bool ok = false;
    const int n = month.mid(dash + 1, 2).toInt(&ok);
    return ok ? n : 12;
}

MonthsGeometry monthsGeometry(const QList<MonthFlow>& months, bool rightToLeft) {
    MonthsGeometry g;
    // Received and paid share one scale, so their bars can be compared with each other and across
    // months. The scale starts at 1 in MonthsGeometry, which keeps the divisor above 0 when there
    // are no months or only zeros.
    for (const MonthFlow& m : months) g.scale = std::max({g.scale, m.received.amount, m.paid.amount});
    g.sumReceived = sumSaturating(months, [](const MonthFlow& m) { return m.received.amount; });
    g.sumPaid = sumSaturating(months, [](const MonthFlow& m) { return m.paid.amount; });
    // A month's discounts are optional; a missing one counts as 0.
    g.sumDiscountGiven =
        sumSaturating(months, [](const MonthFlow& m) { return m.discountGiven ? m.discountGiven->amount : 0; });
    g.sumDiscountReceived =
        sumSaturating(months, [](const MonthFlow& m) { return m.discountReceived ? m.discountReceived->amount : 0; });
    auto value = [&](qint64 amount) { return perMille(amount, g.scale); };
    for (const MonthFlow& m : months)
        g.bars.append({monthNumberOf(m.month), value(m.received.amount), value(m.paid.amount)});
    // Each bar carries its month number, so monthsData, which reads the labels from the bars, gets
    // them reversed along with the values. The sums do not depend on the order.
    if (rightToLeft) std::reverse(g.bars.begin(), g.bars.end());
    return g;
}

QString monthShort(const AppLocalizations& l10n, int month) {
    switch (month) {
    case 1: return l10n.homeTexts().monthShort1();
    case 2: return l10n.homeTexts().monthShort2();
    case 3: return l10n.homeTexts().monthShort3();
    case 4: return l10n.homeTexts().monthShort4();
    case 5: return l10n.homeTexts().monthShort5();
    case 6: return l10n.homeTexts().monthShort6();
    case 7: return l10n.homeTexts().monthShort7();
    case 8: return l10n.homeTexts().monthShort8();
    case 9: return l10n.homeTexts().monthShort9();
    case 10: return l10n.homeTexts().monthShort10();
    case 11: return l10n.homeTexts().monthShort11();
    default: return l10n.homeTexts().monthShort12();
    }
}

std::optional<QString> discountsLine(const AppLocalizations& l10n, const MonthsGeometry& geometry, Currency currency,
                                     bool hidden) {
    const AppLanguage language = languageOf(l10n);
    auto amount = [&](qint64 sum) {
        // Hiding replaces the amount alone; the discount's label stays, so the line still tells
        // that there was a discount.
        return hidden ? QStringLiteral("•••") : Money(sum, currency).display(language, true);
    };
    QStringList parts;
    if (geometry.sumDiscountGiven > 0)
        parts << l10n.reportsTexts().reportDiscountsGiven() + QStringLiteral(": ") + amount(geometry.sumDiscountGiven);
    if (geometry.sumDiscountReceived > 0)
        parts << l10n.reportsTexts().reportDiscountsReceived() + QStringLiteral(": ") +
                     amount(geometry.sumDiscountReceived);
    // None is different from an empty line for callers of this function; monthsData flattens it to
    // an empty string for the card.
    if (parts.isEmpty()) return std::nullopt;
    return parts.join(partSeparator());
}

// ---- Types ring ---------------------------------------------------------------------------------------------

qint64 roundedPercent(qint64 part, qint64 whole) { return (perMille(part, whole) + 5) / 10; }

TypesGeometry typesGeometry(const QList<TypeShare>& shares) {
    TypesGeometry g;
    // The two directions are added in 128 bits because their sum may not fit in 64 even when each
    // amount does.
    g.whole = sumSaturating(shares, [](const TypeShare& s) { return __int128(s.owedToMe.amount) + s.iOwe.amount; });
    g.count = sumSaturating(shares, [](const TypeShare& s) { return s.debts; });
    for (const TypeShare& s : shares) {
        const qint64 total = s.total().amount;
        // sections and percents can differ in length. A share without a positive total gets no
        // ring section but still gets a percentage, because typesData reads percents by the
        // share's index in byType.
        if (total > 0) g.sections.append({s.type, perMille(total, g.whole)});
        g.percents.append(roundedPercent(total, g.whole));
    }
    return g;
}

// ---- Top people ---------------------------------------------------------------------------------------------

qint64 topFriendsScale(const QList<FriendBalance>& oweMe, const QList<FriendBalance>& iOwe) {
    // One scale for both lists makes bars comparable between people who owe the user and people
    // the user owes. Starting at 1 keeps the divisor above 0 when both lists are empty.
    qint64 scale = 1;
    for (const auto* list : {&oweMe, &iOwe})
        for (const FriendBalance& f : *list) scale = std::max(scale, f.amount.amount);
    return scale;
}

// The floor keeps a short bar for small balances: with a scale of 500, an amount of 200 gives 400,
// while 5 gives 10 and is raised to 20.
qint64 friendBarLength(qint64 amount, qint64 scale) { return std::max<qint64>(perMille(amount, scale), 20); }

// ---- On time ------------------------------------------------------------------------------------------------

RingValue ringValue(const OnTime& counts) {
    RingValue r;
    // The product is taken in 128 bits so that large counts cannot overflow. The division
    // truncates, unlike roundedPercent: 2 of 3 on time shows 66, not 67. A total of 0 leaves
    // percent unset, which the centre and caption texts test for.
    if (counts.total > 0) r.percent = saturated(__int128(counts.onTime) * 100 / counts.total);
    r.fill = perMille(counts.onTime, counts.total);
    return r;
}

QString ringCentre(const AppLocalizations& l10n, const RingValue& ring) {
    // Tests whether a percentage exists, not whether it is above 0, so a ring with debts but none
    // on time shows 0 percent and not the dash.
    return ring.percent ? l10n.homeTexts().percentValue(int(*ring.percent)) : QStringLiteral("–");
}

QString ringCaption(const AppLocalizations& l10n, const OnTime& counts, const RingValue& ring) {
    return ring.percent ? l10n.homeTexts().onTimeCount(int(counts.onTime), int(counts.total))
                        : l10n.homeTexts().onTimeNone();
}

// ---- Due rows -----------------------------------------------------------------------------------------------

DueRowTexts dueRowTexts(const AppLocalizations& l10n, const DueItem& item, bool hidden) {
    DueRowTexts t;
    // The name is isolated because its writing direction may differ from that of the sentence
    // around it, which could otherwise reorder the headline.
    const QString name = isolate(item.friend_.name);
    t.headline =
        item.direction == DueDirection::pay ? l10n.homeTexts().youPay(name) : l10n.homeTexts().youReceive(name);
    // A missing day count and a count of 0 both mean not overdue.
    t.overdue = item.daysOverdue.value_or(0) > 0;
    t.dueLine = dueLabel(l10n, item) + partSeparator() + DateL10n::fullDate(item.dueDate);
    QStringList parts{t.headline};
    // A hidden amount is left out entirely, so a screen reader does not speak it.
    if (!hidden) parts << item.amount.display(languageOf(l10n));
    parts << item.title << t.dueLine;
    t.accessibleLabel = parts.join(QStringLiteral(". "));
    return t;
}

// ---- For QML ------------------------------------------------------------------------------------------------

HomeDue dueRowData(const AppLocalizations& l10n, const DueItem& item, bool hidden, bool last) {
    // The texts honour hidden, but the amount field below is filled regardless, so a view has to
    // mask that number itself. The name field is the plain name; only the headline holds the
    // isolated form.
    const DueRowTexts t = dueRowTexts(l10n, item, hidden);
    return HomeDue({.debtId = item.debtId,
                    .name = item.friend_.name,
                    .avatarUrl = item.friend_.avatarUrl.value_or(QString()),
                    .isBusiness = item.friend_.isBusiness(),
                    .headline = t.headline,
                    .title = item.title,
                    .dueLine = t.dueLine,
                    .overdue = t.overdue,
                    .pay = item.direction == DueDirection::pay,
                    .accessibleLabel = t.accessibleLabel,
                    .amount = double(item.amount.amount),
                    .currency = item.amount.currency.code(),
                    .last = last});
}

namespace {

QString typeLabel(const AppLocalizations& l10n, DebtType type) {
    switch (type) {
    case DebtType::oneTime: return l10n.homeTexts().typeOneTime();
    case DebtType::open: return l10n.homeTexts().typeOpen();
    case DebtType::installment: return l10n.homeTexts().typeInstallment();
    }
    return {};
}

// The analytics kinds lead HomeCardKind in the same order.
HomeCardKind::Value cardKindOf(AnalyticsCardKind kind) {
    // Offsets by the enum position: types is 2, so it becomes Timeline + 2. Adding or moving a
    // kind in one enum needs the same change in the other.
    return HomeCardKind::Value(int(HomeCardKind::Timeline) + int(kind));
}

HomeLegend legend(const QString& label, const Money& amount, const char* tone) {
    return HomeLegend({.label = label,
                       .amount = double(amount.amount),
                       .currency = amount.currency.code(),
                       .tone = QString::fromLatin1(tone)});
}

void timelineData(HomeCardFields& card, const AppLocalizations& l10n, const CurrencyAnalytics& block,
                  const QList<DueItem>& upcoming, QDate today, bool hidden) {
    const TimelineGeometry g = timelineGeometry(block.timeline, today);
    // receive and pay are parallel lists with one entry for each of the 30 columns, zeros
    // included, so the position in the list is the day's offset from today.
    for (const TimelineColumn& c : g.columns) {
        card.receive.append(double(c.receive));
        card.pay.append(double(c.pay));
    }
    for (const DueItem& item : timelineDues(upcoming, block.currency)) card.dues.append(dueRowData(l10n, item, hidden));
    card.empty = g.empty;
    card.emptyText = l10n.homeTexts().timelineEmpty();
    card.split = double(g.split);
    card.labels = timelineLabels(l10n, g);
    card.legends = {legend(l10n.homeTexts().timelineGet(), Money(g.sumIn, block.currency), "owedToMe"),
                    legend(l10n.homeTexts().timelinePay(), Money(g.sumOut, block.currency), "iOwe")};
}

void monthsData(HomeCardFields& card, const AppLocalizations& l10n, const CurrencyAnalytics& block, bool hidden,
                bool rightToLeft) {
    const MonthsGeometry g = monthsGeometry(block.months, rightToLeft);
    // The three lists are filled together, so one index finds a month's two bars and its label.
    for (const MonthBar& b : g.bars) {
        card.received.append(double(b.received));
        card.paid.append(double(b.paid));
        card.labels << monthShort(l10n, b.month);
    }
    card.legends = {legend(l10n.homeTexts().chartReceived(), Money(g.sumReceived, block.currency), "owedToMe"),
                    legend(l10n.homeTexts().chartPaid(), Money(g.sumPaid, block.currency), "iOwe")};
    card.discounts = discountsLine(l10n, g, block.currency, hidden).value_or(QString());
}

void typesData(HomeCardFields& card, const AppLocalizations& l10n, const CurrencyAnalytics& block) {
    const TypesGeometry g = typesGeometry(block.byType);
    for (const TypeSection& s : g.sections) {
        card.sectionTypes << QString::fromLatin1(wireWordOf(s.type));
        card.sectionValues << double(s.perMille);
    }
    // Walks by index because percents runs parallel to byType. sections cannot be used here, as it
    // skips shares without a positive total.
    for (qsizetype i = 0; i < block.byType.size(); ++i) {
        const TypeShare& s = block.byType[i];
        card.rows.append(HomeTypeRow({.type = QString::fromLatin1(wireWordOf(s.type)),
                                      .label = typeLabel(l10n, s.type),
                                      .amount = double(s.total().amount),
                                      .currency = s.total().currency.code(),
                                      .percent = l10n.homeTexts().percentValue(int(g.percents[i]))}));
    }
    card.count = l10n.frameTexts().chartDebtsCount(int(g.count));
}

void peopleData(HomeCardFields& card, const AppLocalizations& l10n, const CurrencyAnalytics& block) {
    const qint64 scale = topFriendsScale(block.topOweMe, block.topIOwe);
    auto row = [&](const FriendBalance& f, const char* tone) {
        return HomeFriend({.name = f.friend_.name,
                           .isBusiness = f.friend_.isBusiness(),
                           .avatarUrl = f.friend_.avatarUrl.value_or(QString()),
                           .amount = double(f.amount.amount),
                           .currency = f.amount.currency.code(),
                           .tone = QString::fromLatin1(tone),
                           .length = double(friendBarLength(f.amount.amount, scale))});
    };
    for (const FriendBalance& f : block.topOweMe) card.oweMe.append(row(f, "owedToMe"));
    for (const FriendBalance& f : block.topIOwe) card.iOwe.append(row(f, "iOwe"));
    // Two lists need a second heading. With one list the card's title already names it, so the
    // subheading stays empty.
    const bool both = !card.oweMe.isEmpty() && !card.iOwe.isEmpty();
    card.subheading = both ? l10n.homeTexts().topIOweTitle() : QString();
}

void onTimeData(HomeCardFields& card, const AppLocalizations& l10n, const CurrencyAnalytics& block) {
    auto ring = [&](const QString& label, const OnTime& counts) {
        const RingValue r = ringValue(counts);
        return HomeRing({.label = label,
                         .fill = double(r.fill),
                         .centre = ringCentre(l10n, r),
                         .caption = ringCaption(l10n, counts, r)});
    };
    // Both rings are always present; one with a total of 0 shows the dash and the "none" caption
    // beside the other.
    card.rings = {ring(l10n.homeTexts().onTimeToMe(), block.onTimeToMe),
                  ring(l10n.homeTexts().onTimeByMe(), block.onTimeByMe)};
}

}  // namespace

HomeCard analyticsCardData(const AppLocalizations& l10n, const AnalyticsCardSpec& card, const CurrencyAnalytics& block,
                           const QList<DueItem>& upcoming, QDate today, bool hidden, bool rightToLeft) {
    // Only the chosen kind's fields are filled; the rest keep their defaults, so a view should
    // read just the fields of its kind.
    HomeCardFields data;
    switch (card.kind) {
    case AnalyticsCardKind::timeline: timelineData(data, l10n, block, upcoming, today, hidden); break;
    case AnalyticsCardKind::months: monthsData(data, l10n, block, hidden, rightToLeft); break;
    case AnalyticsCardKind::types: typesData(data, l10n, block); break;
    case AnalyticsCardKind::people: peopleData(data, l10n, block); break;
    case AnalyticsCardKind::onTime: onTimeData(data, l10n, block); break;
    }
    data.kind = cardKindOf(card.kind);
    data.title = card.title;
    return HomeCard(std::move(data));
}
