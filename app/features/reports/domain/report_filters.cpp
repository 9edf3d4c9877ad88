/*
 * Converts one report's filters into the parameters of a report request and into a JSON object,
 * and reads that JSON back. Presets stay symbolic until toQuery or span is given a day, so
 * thisMonth moves with the calendar while custom dates stay put. copyWith makes edits on a copy
 * and leaves the source as it was. fromJson starts from initial for the type and returns to it
 * when a strict part cannot be read. The hash at the end covers the same fields as the defaulted
 * equality, so a new field belongs in both.
 */
#include "app/features/reports/domain/report_filters.h"

#include "app/core/network/json_reader.h"
#include "app/core/utils/baghdad_calendar.h"

#include <QSet>
#include <algorithm>
#include <stdexcept>

namespace {

using json = nlohmann::ordered_json;

// Keys the request builds itself: a stored filter of the same name never replaces them.
const QSet<QString>& reservedKeys() {
    // Built once, on the first call. Without "from" in the set, a stored filter of that name would
    // add a second "from" beside the period's; "currency" is not in it and passes through.
    static const QSet<QString> keys{QStringLiteral("q"),     QStringLiteral("sort"),      QStringLiteral("days"),
                                    QStringLiteral("from"),  QStringLiteral("to"),        QStringLiteral("friends"),
                                    QStringLiteral("group"), QStringLiteral("schedules"), QStringLiteral("friend")};
    return keys;
}

// The one exception fromJson catches. The helpers below turn type, date and decode failures into
// it, so a new helper must do the same or its error escapes.
struct Unreadable : std::runtime_error {
    Unreadable() : std::runtime_error("stored report filters unreadable") {}
};

QString textOf(const json& value) {
    // Checked before get, whose own type error fromJson would not catch.
    if (!value.is_string()) throw Unreadable();
    return QString::fromStdString(value.get<std::string>());
}
std::optional<QDate> dateOf(const json& object, const char* key) {
    const auto it = object.find(key);
    // A missing or null date is simply no date; a present one that is not a valid ISO text throws.
    if (it == object.end() || it->is_null()) return std::nullopt;
    try {
        return parseIsoDate(textOf(*it));
    } catch (const IsoDateError&) { throw Unreadable(); }
}
PublicUser personOf(const json& value) {
    if (!value.is_object()) throw Unreadable();
    try {
        return PublicUser::fromJson(JsonReader(value));
    } catch (const DecodeError&) { throw Unreadable(); }
}

}  // namespace

ReportFilters ReportFilters::initial(ReportType type) {
    ReportFilters f;
    // Types without presets get custom here, a placeholder that span never resolves for them.
    f.period = type.defaultPreset();
    if (type == ReportType::byFriend) f.query = ListQuery(QString(), QStringLiteral("owed_to_me"));
    return f;
}

ReportFilters ReportFilters::copyWith(const Changes& c) const {
    ReportFilters f = *this;
    if (c.period) f.period = *c.period;
    // An explicit range wins over the clearing below. Given without a period it sets the dates but
    // leaves the old preset in force, so choosing a custom range takes both.
    if (c.custom) {
        f.from = c.custom->first;
        f.to = c.custom->second;
    } else if (c.period) {
        f.from.reset();
        f.to.reset();
    }
    if (c.query) f.query = *c.query;
    if (c.people) f.people = *c.people;
    if (c.friendUser) f.friendUser = *c.friendUser;
    if (c.grouping) f.grouping = *c.grouping;
    if (c.schedules) f.schedules = *c.schedules;
    return f;
}

std::optional<DateSpan> ReportFilters::span(ReportType type, const QDate& today) const {
    // Must come first: overdue and installments carry the custom preset, which would otherwise
    // resolve to the current month.
    if (!type.hasPeriod()) return std::nullopt;
    if (period == PeriodPreset::custom && from && to) return DateSpan{*from, *to};
    return resolvePreset(period, today);
}

ListQueryParameters ReportFilters::toQuery(ReportType type, const QDate& today) const {
    ListQueryParameters out;
    // 1. The period.
    const bool nextDays =
        period == PeriodPreset::next7Days || period == PeriodPreset::next30Days || period == PeriodPreset::next90Days;
    // Upcoming with next7Days sends days=7 and no dates. Its custom period takes the other branch
    // and sends from and to, and a type without a period sends none of the three.
    if (type == ReportType::upcoming && nextDays) {
        const char* days = period == PeriodPreset::next7Days ? "7" : period == PeriodPreset::next30Days ? "30" : "90";
        out.emplace_back(QStringLiteral("days"), QString::fromLatin1(days));
    } else if (const auto s = span(type, today)) {
        out.emplace_back(QStringLiteral("from"), isoDate(s->first));
        out.emplace_back(QStringLiteral("to"), isoDate(s->second));
    }
    // 2. The query's own filters.
    for (auto& [key, value] : query.toQueryParameters()) {
        if (reservedKeys().contains(key)) continue;
        // The filter's option value is "true", while the request carries 1 for it and 0 for any
        // other text.
        if (key == QLatin1String("include_deleted"))
            value = value == QLatin1String("true") ? QStringLiteral("1") : QStringLiteral("0");
        out.emplace_back(key, value);
    }
    // 3. The people.
    if (!people.isEmpty() && type != ReportType::statement) {
        // Sorted so that the order of choosing does not change the request: people 12 and 5 give
        // "5,12" either way round.
        QList<qint64> ids;
        for (const PublicUser& p : people) ids.append(p.id);
        std::sort(ids.begin(), ids.end());
        QStringList texts;
        for (qint64 id : ids) texts.append(QString::number(id));
        out.emplace_back(QStringLiteral("friends"), texts.join(u','));
    }
    // 4. The one option of the type.
    switch (type) {
    case ReportType::byFriend:
        out.emplace_back(QStringLiteral("sort"), query.sort().value_or(QStringLiteral("owed_to_me")));
        break;
    case ReportType::payments: out.emplace_back(QStringLiteral("group"), groupingName(grouping)); break;
    case ReportType::installments:
        // Only the switched-on state is sent; off is expressed by leaving the parameter out.
        if (schedules) out.emplace_back(QStringLiteral("schedules"), QStringLiteral("1"));
        break;
    case ReportType::statement:
        if (friendUser) out.emplace_back(QStringLiteral("friend"), QString::number(friendUser->id));
        break;
    default: break;
    }
    return out;
}

// The dates, sort and friend are left out when unset, while filters and people are written even
// when empty. The search text is not stored.
json ReportFilters::toJson() const {
    json out = json::object();
    out["period"] = presetName(period).toStdString();
    if (from) out["from"] = isoDate(*from).toStdString();
    if (to) out["to"] = isoDate(*to).toStdString();
    json filters = json::object();
    for (const auto& [key, values] : query.filters()) {
        // Always a list, even for a single value, because fromJson refuses anything else.
        json list = json::array();
        for (const QString& v : values) list.push_back(v.toStdString());
        filters[key.toStdString()] = std::move(list);
    }
    out["filters"] = std::move(filters);
    if (query.sort()) out["sort"] = query.sort()->toStdString();
    json list = json::array();
    for (const PublicUser& p : people) list.push_back(p.toJson());
    out["people"] = std::move(list);
    if (friendUser) out["friend"] = friendUser->toJson();
    out["grouping"] = groupingName(grouping).toStdString();
    out["schedules"] = schedules;
    return out;
}

ReportFilters ReportFilters::fromJson(ReportType type, const json& object) {
    // Kept apart from the working copy, so a failure halfway through returns none of the parts
    // already read.
    const ReportFilters start = initial(type);
    if (!object.is_object()) return start;
    try {
        ReportFilters f = start;
        const auto value = [&](const char* key) -> const json* {
            const auto it = object.find(key);
            return it == object.end() || it->is_null() ? nullptr : &*it;
        };
        if (const json* v = value("period")) {
            // A known preset must also be one this type offers: "next7Days" stored for payments is
            // passed over and the period stays thisMonth.
            const auto preset = presetFromName(textOf(*v));
            if (preset && type.presets().contains(*preset)) f.period = *preset;
        }
        ListQuery::Filters sets;
        if (const json* v = value("filters")) {
            if (!v->is_object()) throw Unreadable();
            for (const auto& [key, values] : v->items()) {
                if (!values.is_array()) throw Unreadable();
                QStringList texts;
                for (const json& e : values) {
                    const QString t = textOf(e);
                    // Repeats are dropped and the first position kept: a, b, a becomes a, b.
                    if (!texts.contains(t)) texts.append(t);
                }
                sets.emplace_back(QString::fromStdString(key), texts);
            }
        }
        f.from = dateOf(object, "from");
        f.to = dateOf(object, "to");
        // Without a stored sort the type's initial one stays, "owed_to_me" for byFriend.
        std::optional<QString> sort = start.query.sort();
        if (const json* v = value("sort")) sort = textOf(*v);
        f.query = ListQuery(QString(), sort, std::move(sets));
        if (const json* v = value("people")) {
            if (!v->is_array()) throw Unreadable();
            for (const json& e : *v) f.people.append(personOf(e));
        }
        if (const json* v = value("friend")) f.friendUser = personOf(*v);
        if (const json* v = value("grouping"))
            f.grouping = groupingFromName(textOf(*v)).value_or(PaymentsGrouping::month);
        // Anything but a JSON true reads as off, without throwing.
        if (const json* v = value("schedules")) f.schedules = v->is_boolean() && v->get<bool>();
        return f;
    } catch (const Unreadable&) { return start; }
}

size_t qHash(const ReportFilters& f, size_t seed) noexcept {
    size_t people = 0;
    // Folded in list order, as list equality also depends on order. An absent friend counts as 0
    // and an absent date as a null QDate.
    for (const PublicUser& p : f.people) people = qHashMulti(people, p);
    return qHashMulti(seed, int(f.period), f.from.value_or(QDate()), f.to.value_or(QDate()), f.query, people,
                      f.friendUser ? qHash(*f.friendUser) : size_t(0), int(f.grouping), f.schedules);
}
