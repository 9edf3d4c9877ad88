#include "tests/support/fake_api/friends_routes.h"

#include "tests/support/fake_api/demo_world.h"

#include <QUrlQuery>

namespace fake_api {

using json = nlohmann::ordered_json;

json demoFriends() { return DemoWorld().friendsOf(DemoWorld::kShilan); }

std::optional<Answer> friendsAnswer(const RecordedRequest& r, const json& all) {
    if (r.method != "GET" || r.rawPath != "/api/v1/friends") return std::nullopt;
    const QUrlQuery q(QString::fromLatin1(r.rawQuery));
    const qint64 page = std::max<qint64>(1, q.queryItemValue(QStringLiteral("page")).toLongLong());
    qint64 per = q.queryItemValue(QStringLiteral("per_page")).toLongLong();
    if (per <= 0) per = 20;
    const qint64 total = qint64(all.size());
    json items = json::array();
    for (qint64 i = (page - 1) * per; i < std::min(total, page * per); ++i) items.push_back(all[size_t(i)]);
    const qint64 last = std::max<qint64>(1, (total + per - 1) / per);
    return Answer::envelope(items, {{"meta", {{"pagination", {{"current_page", page}, {"per_page", per}, {"total", total},
                                                               {"last_page", last}}}}}});
}

}  // namespace fake_api
