#include "tests/support/fake_api/friends_routes.h"

#include "tests/support/fake_api/media_routes.h"

#include <QUrlQuery>

namespace fake_api {

using json = nlohmann::ordered_json;

json demoFriends() {
    static const char* const names[] = {
        "Aram Karim",     "Shilan Ahmed",  "Dilan Hassan",  "Hawre Omar",    "Rezan Aziz",    "Soran Mahmoud",
        "Nasreen Ali",    "Karwan Salih",  "Zhino Rashid",  "Bryar Qadir",   "Lana Faraj",    "Hemin Jalal",
        "Sara Mustafa",   "Rebwar Anwar",  "Avan Hama",     "Shvan Kamal",   "Tara Ibrahim",  "Goran Fattah",
        "Nian Sabir",     "Baran Yousif",  "Hana Abdullah", "Darya Hussein", "Kawa Majid",
    };
    json out = json::array();
    qint64 id = 100;
    for (const char* name : names) {
        ++id;
        const bool shop = id % 7 == 0;
        const bool leaving = id == 105;
        const qint64 owed = (id % 5) * 25000;
        json balances = json::array();
        if (owed > 0)
            balances.push_back({{"currency", "IQD"},
                                {"they_owe_me", {{"amount", owed}, {"currency", "IQD"}}},
                                {"i_owe_them", {{"amount", 0}, {"currency", "IQD"}}},
                                {"net", {{"amount", owed}, {"currency", "IQD"}}},
                                {"direction", "they_owe_me"}});
        const std::string username = QString::fromLatin1(name).section(u' ', 0, 0).toLower().toStdString() + std::to_string(id);
        const auto avatar = demoAvatarUrl(id, QString::fromStdString(username));
        out.push_back({{"id", id},
                       {"name", shop ? std::string(name) + " Store" : std::string(name)},
                       {"username", username},
                       {"avatar_url", avatar ? json(avatar->toStdString()) : json(nullptr)},
                       {"is_deleted", false},
                       {"deleted_name", nullptr},
                       {"deletion_days_left", leaving ? json(9) : json(nullptr)},
                       {"is_invited", false},
                       {"account_type", shop ? "business" : "personal"},
                       {"friendship_id", 5000 + id},
                       {"friends_since", "2025-10-0" + std::to_string(1 + id % 9) + "T09:00:00Z"},
                       {"balances", balances}});
    }
    return out;
}

std::optional<Answer> friendsAnswer(const RecordedRequest& r) {
    if (r.method != "GET" || r.rawPath != "/api/v1/friends") return std::nullopt;
    const QUrlQuery q(QString::fromLatin1(r.rawQuery));
    const qint64 page = std::max<qint64>(1, q.queryItemValue(QStringLiteral("page")).toLongLong());
    qint64 per = q.queryItemValue(QStringLiteral("per_page")).toLongLong();
    if (per <= 0) per = 20;
    const json all = demoFriends();
    const qint64 total = qint64(all.size());
    json items = json::array();
    for (qint64 i = (page - 1) * per; i < std::min(total, page * per); ++i) items.push_back(all[size_t(i)]);
    const qint64 last = std::max<qint64>(1, (total + per - 1) / per);
    return Answer::envelope(items, {{"meta", {{"pagination", {{"current_page", page}, {"per_page", per}, {"total", total},
                                                               {"last_page", last}}}}}});
}

}  // namespace fake_api
