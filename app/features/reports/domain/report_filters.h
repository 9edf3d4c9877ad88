#pragma once
// The filters of one report: the period, the list query, the people, the statement's friend, the payments
// grouping and the schedules switch; their stored JSON form and the query of a report request.
#include "app/core/lists/list_query.h"
#include "app/core/records/friend_models.h"
#include "app/features/reports/domain/report_types.h"

#include <QDate>
#include <QList>
#include <nlohmann/json.hpp>
#include <optional>

class ReportFilters {
public:
    // What copyWith replaces; an absent part stays as it is.
    struct Changes {
        std::optional<PeriodPreset> period;
        // Sets both ends; a period without it clears them.
        std::optional<DateSpan> custom;
        std::optional<ListQuery> query;
        std::optional<QList<PublicUser>> people;
        // Absent keeps the friend: the copy cannot clear it.
        std::optional<PublicUser> friendUser;
        std::optional<PaymentsGrouping> grouping;
        std::optional<bool> schedules;
    };

    PeriodPreset period = PeriodPreset::thisMonth;
    std::optional<QDate> from;
    std::optional<QDate> to;
    ListQuery query;
    QList<PublicUser> people;
    std::optional<PublicUser> friendUser;
    PaymentsGrouping grouping = PaymentsGrouping::month;
    bool schedules = false;

    static ReportFilters initial(ReportType type);
    ReportFilters copyWith(const Changes& changes) const;

    // None for the reports without a period; a custom period with a missing end stands for the current month.
    std::optional<DateSpan> span(ReportType type, const QDate& today) const;
    ListQueryParameters toQuery(ReportType type, const QDate& today) const;

    nlohmann::ordered_json toJson() const;
    // Unknown or disallowed preset and unknown grouping fall back alone; anything else unreadable gives the
    // whole initial filters.
    static ReportFilters fromJson(ReportType type, const nlohmann::ordered_json& json);

    bool operator==(const ReportFilters&) const = default;
};

size_t qHash(const ReportFilters& filters, size_t seed = 0) noexcept;
