/*
 * Maps the route text of a notification to a target inside the app, and builds the /n/ link that
 * carries an id and a route. Parsing splits the route into segments and compares them with a fixed
 * set of patterns. Ids are checked before they enter a target, and whatever doesn't match leads to
 * the notifications list, so parsing always yields a target.
 */
#include "app/features/notifications/domain/notification_routes.h"

#include "app/core/routing/routes.h"
#include "app/core/utils/report_month.h"

#include <QStringList>

namespace {

// Accepts 1 to 64 ASCII letters or digits. Comparing code units keeps out digits and letters of
// other scripts, as well as slashes, dots and percent signs.
bool isId(const QString& s) {
    if (s.isEmpty() || s.size() > 64) return false;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))) return false;
    }
    return true;
}

// Plain ASCII digits, above 0, within 64 bits.
std::optional<qint64> positiveId(const QString& s) {
    // The largest 64-bit value, 9223372036854775807, has 19 digits, so longer text is refused at
    // once.
    if (s.isEmpty() || s.size() > 19) return std::nullopt;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return std::nullopt;
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    // Nineteen digits can still overflow: 9999999999999999999 clears ok. "0" fails the sign test,
    // while "007" passes as 7.
    if (!ok || v <= 0) return std::nullopt;
    return v;
}

ScreenTarget screen(const char* location) { return {QString::fromLatin1(location)}; }

}  // namespace

QString DebtTarget::location() const { return Routes::debt(debtId, entryId); }
QString ChangeRequestTarget::location() const { return Routes::changeRequest(changeRequestId); }
QString DebtTransferTarget::location() const { return Routes::debtTransfer(transferId); }

NotificationTarget parseNotificationRoute(const QString& route) {
    // Empty parts are skipped, so "/debts/new" and "debts//new/" read the same. An empty route
    // gives no segments and falls through to the last line.
    const QStringList s = route.trimmed().split(u'/', Qt::SkipEmptyParts);
    const auto is = [&s](std::initializer_list<const char*> words) {
        // The segment count must match exactly, so "friends" never catches "friends/requests" and
        // the order of these tests doesn't matter.
        if (s.size() != qsizetype(words.size())) return false;
        int i = 0;
        for (const char* w : words)
            if (s.at(i++) != QLatin1String(w)) return false;
        return true;
    };
    // The size is compared first, which keeps s.at(0) from running on an empty list.
    const auto at = [&s](qsizetype n, const char* first) { return s.size() == n && s.at(0) == QLatin1String(first); };

    if (is({"friends", "requests"})) return screen("/friends?tab=requests");
    // A bad id, as in "friend/0", returns nothing here and falls through to the notifications
    // list.
    if (at(2, "friend"))
        if (auto id = positiveId(s.at(1))) return FriendTarget{*id};
    if (at(2, "debt") && isId(s.at(1))) return DebtTarget{s.at(1), std::nullopt};
    if (at(4, "debt") && s.at(2) == u"entry" && isId(s.at(1)) && isId(s.at(3))) return DebtTarget{s.at(1), s.at(3)};
    if (at(2, "change-request") && isId(s.at(1))) return ChangeRequestTarget{s.at(1)};
    if (at(2, "debt-transfer") && isId(s.at(1))) return DebtTransferTarget{s.at(1)};
    if (is({"plan"})) return screen("/profile");
    if (is({"notifications"})) return screen("/notifications");
    if (is({"home"})) return screen("/home");
    if (is({"debts"})) return screen("/debts");
    if (is({"debts", "new"})) return screen("/debts/new");
    if (is({"friends"})) return screen("/friends");
    if (is({"me"})) return screen("/profile");
    if (is({"me", "account"})) return screen("/profile");
    if (is({"me", "devices"})) return screen("/profile/devices");
    if (is({"help"})) return screen("/profile/help");
    if (at(2, "legal") && (s.at(1) == u"privacy" || s.at(1) == u"terms")) return LegalTarget{s.at(1)};
    // The month is appended to the query as it came, so isReportMonth has to accept it first.
    if (s.size() == 3 && s.at(0) == u"report" && s.at(1) == u"summary" && isReportMonth(s.at(2)))
        return ScreenTarget{QStringLiteral("/profile/reports/summary?month=") + s.at(2)};
    return screen("/notifications");
}

// An absent or empty id becomes "-" to keep its place in the path, and an absent or empty route
// becomes "notifications". The route is encoded as one path component, although it may hold
// several segments.
QString notificationLink(const std::optional<QString>& id, const std::optional<QString>& route) {
    const QString i = id && !id->isEmpty() ? Routes::pathComponent(*id) : QStringLiteral("-");
    const QString r = route && !route->isEmpty() ? *route : QStringLiteral("notifications");
    return QStringLiteral("/n/") + i + u'/' + Routes::pathComponent(r);
}
