#pragma once
// The answers and query reads the fake API's route files share.
#include "app/core/records/friend_models.h"
#include "tests/support/fake_api/fake_api_server.h"
#include "tests/support/fake_api/media_routes.h"

#include <QUrlQuery>
#include <algorithm>
#include <functional>
#include <optional>

namespace fake_api {

inline Answer refusal(int status, const char* code, const char* message) {
    return Answer::error(status, {{"success", false}, {"code", code}, {"message", message}});
}

inline QString queryValue(const RecordedRequest& r, const QString& key) {
    return QUrlQuery(QString::fromLatin1(r.rawQuery)).queryItemValue(key, QUrl::FullyDecoded);
}

// One page of `total` items ("page", from 1) with its pagination record; `at` renders only the items on the page.
// A page holds `perPage` items when given, else what the request's "per_page" asks (20 when it asks nothing).
inline Answer pageOf(qint64 total, const std::function<nlohmann::ordered_json(qint64)>& at, const RecordedRequest& r,
                     std::optional<qint64> perPage = std::nullopt) {
    const qint64 page = std::max<qint64>(1, queryValue(r, QStringLiteral("page")).toLongLong());
    const qint64 asked = queryValue(r, QStringLiteral("per_page")).toLongLong();
    const qint64 per = perPage.value_or(asked > 0 ? asked : 20);
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (qint64 i = (page - 1) * per; i < std::min(total, page * per); ++i) items.push_back(at(i));
    const qint64 last = std::max<qint64>(1, (total + per - 1) / per);
    return Answer::envelope(
        items,
        {{"meta",
          {{"pagination", {{"current_page", page}, {"per_page", per}, {"total", total}, {"last_page", last}}}}}});
}

// The same over a JSON array or a list of records (each written by its toJson).
template <typename Items>
Answer pageOf(const Items& items, const RecordedRequest& r, std::optional<qint64> perPage = std::nullopt) {
    using Index = decltype(items.size());
    const auto at = [&items](qint64 i) -> nlohmann::ordered_json {
        if constexpr (requires { items[Index(i)].toJson(); }) return items[Index(i)].toJson();
        else return items[Index(i)];
    };
    return pageOf(qint64(items.size()), at, r, perPage);
}

// A demo person as the routes show other people: the username is the first name in lower case and the id; the
// picture as demoAvatarUrl gives it.
inline PublicUser demoPerson(qint64 id, const char* name, bool business = false) {
    PublicUser p;
    p.id = id;
    p.name = QString::fromUtf8(name);
    p.username = p.name.section(u' ', 0, 0).toLower() + QString::number(id);
    p.avatarUrl = demoAvatarUrl(id, *p.username);
    if (business) p.accountType = AccountType::business;
    return p;
}

}  // namespace fake_api
