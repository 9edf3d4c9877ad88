/*
 * Serves a shop's customer list, single customers and poster, computing customers from the demo
 * world's debts on every request instead of keeping them. seedShop writes generated open accounts
 * into the world, at most once per shop. customersOf groups the open accounts a viewer can see by
 * the other party, and handle either picks one customer out of that result or filters, sorts and
 * pages it, in that order. The poster branch returns before any customer is computed.
 */
#include "tests/support/fake_api/shop_routes.h"

#include "app/core/records/debt_models.h"
#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/route_helpers.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <algorithm>

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

json money(qint64 amount, const char* currency) { return {{"amount", amount}, {"currency", currency}}; }

// A record without a type or status reads as an empty string and does not count. Pending accounts
// do count, so a customer is listed before accepting.
bool isOpenAccount(const json& record) {
    const std::string type = record.value("type", std::string());
    const std::string status = record.value("status", std::string());
    return type == "open" && (status == "active" || status == "pending");
}

}  // namespace

// Debt ids are built from the shop and i alone, so a second run would add the same ids again;
// seeded_ prevents that. Pass kSara or kRebin: any other id the world does not know would be added
// under Rebin's name.
void ShopRoutes::seedShop(qint64 shop) {
    if (seeded_.contains(shop)) return;
    seeded_.insert(shop);
    if (!world_.knows(shop))
        world_.addPerson({shop, shop == kSara ? QStringLiteral("Sara Jamal") : QStringLiteral("Rebin Hassan"),
                          shop == kSara ? QStringLiteral("sara.shop") : QStringLiteral("rebin.h"), true, std::nullopt});
    // Newest first: the list's oldest activity is the last one added.
    for (int i = 23; i >= 1; --i) {
        const qint64 person = 100 + i;
        // The demo accounts that share Shilan's debts keep their own homes.
        if (person == DemoWorld::kSoran || person == DemoWorld::kNasreen) continue;
        // A shop's customers are its friends: their accounts take charges.
        if (!world_.areFriends(shop, person)) world_.befriend(shop, person);
        for (const bool usd : {false, true}) {
            // Only an i divisible by 4 gets a dollar account beside the dinar one.
            if (usd && i % 4 != 0) continue;
            Debt d;
            // For shop 6 and i = 4 the dollar account is "dbt_shop_6_4_usd" with reference
            // "KV-S004U"; the suffixes keep it apart from the same person's dinar account.
            d.id = QStringLiteral("dbt_shop_%1_%2%3").arg(shop).arg(i).arg(usd ? QStringLiteral("_usd") : QString());
            d.reference =
                QStringLiteral("KV-S%1%2").arg(i, 3, 10, QChar(u'0')).arg(usd ? QStringLiteral("U") : QString());
            d.type = DebtType::open;
            d.currency = usd ? Currency::usd : Currency::iqd;
            d.title = usd ? QStringLiteral("Wholesale account") : QStringLiteral("Shop account");
            d.status = i == 3 ? DebtStatus::pending : DebtStatus::active;
            d.version = 1;
            d.myRole = DebtRole::lender;
            d.createdByMe = true;
            d.otherParty = world_.person(person);
            // Amounts are fixed by i, so tests can predict them: i = 4 gives 4 * 1250 = 5000 in
            // dollars and (148 % 23 + 1) * 5000 = 55000 in dinars. As 37 and 23 share no factor,
            // the 23 dinar amounts all differ, which leaves no ties among them when sorting by
            // balance.
            const qint64 remaining = usd ? qint64(i) * 1250 : qint64((i * 37) % 23 + 1) * 5000;
            d.balance.remaining = Money(remaining, d.currency);
            d.balance.totalLent = Money(remaining, d.currency);
            d.balance.totalRepaid = Money(0, d.currency);
            d.balance.pendingIn = Money(0, d.currency);
            d.balance.pendingOut = Money(0, d.currency);
            // The pending account keeps its remaining amount but is stored as settled up, because
            // nothing is owed until it is accepted.
            d.balance.direction =
                d.status == DebtStatus::active ? BalanceDirection::theyOweMe : BalanceDirection::settledUp;
            // Account i dates from 2 * i days ago, and its dollar twin from one hour earlier, so
            // the dinar account sets that customer's last activity.
            d.createdAt =
                fw::Instant::fromMillis(AppClock::now().millis() - qint64(i) * 2 * 86'400'000 - (usd ? 3'600'000 : 0));
            if (d.status == DebtStatus::active) d.acceptedAt = d.createdAt;
            world_.addDebt(d.toJson(), shop);
        }
    }
}

// Works from the viewer's side of each debt, as debtFor gives it, so the same account can count
// for one party and against the other. The maps sort by id; `order` keeps the sequence in which
// customers first appear in the world.
json ShopRoutes::customersOf(qint64 viewer) const {
    QList<qint64> order;
    QMap<qint64, json> accounts;
    QMap<qint64, QMap<QString, qint64>> nets;
    QMap<qint64, QString> last;
    for (const StoredDebt& stored : world_.debts) {
        if (!world_.sees(stored, viewer) || !isOpenAccount(stored.record)) continue;
        const Debt d = world_.debtFor(stored, viewer);
        const qint64 other = d.otherParty.id;
        // Without this, all debts whose other party has id 0 would merge into one customer.
        if (other == 0) continue;
        if (!order.contains(other)) order.append(other);
        const QString code = d.currency.code();
        accounts[other].push_back({{"id", d.id.toStdString()},
                                   {"currency", code.toStdString()},
                                   {"title", d.title.toStdString()},
                                   {"can_add_charge", d.permissions && d.permissions->canAddCharge}});
        // The remaining amount carries no sign, so the direction supplies it. A settled-up account
        // adds 0 but still creates its currency's entry, which then shows as a zero balance
        // instead of going missing.
        const qint64 signedNet = d.balance.direction == BalanceDirection::theyOweMe  ? d.balance.remaining.amount
                                 : d.balance.direction == BalanceDirection::iOweThem ? -d.balance.remaining.amount
                                                                                     : 0;
        nets[other][code] += signedNet;
        const QString at = d.createdAt.toIsoUtc();
        if (at > last.value(other)) last[other] = at;
    }
    json out = json::array();
    for (qint64 other : order) {
        json balances = json::array();
        for (auto it = nets[other].cbegin(); it != nets[other].cend(); ++it) {
            const std::string c = it.key().toStdString();
            const qint64 net = it.value();
            // Accounts in one currency are netted first: 30000 owed to the viewer and 50000 owed
            // by them give a net of -20000, shown as they_owe_me 0 and i_owe_them 20000.
            balances.push_back({{"currency", c},
                                {"they_owe_me", money(std::max<qint64>(net, 0), c.c_str())},
                                {"i_owe_them", money(std::max<qint64>(-net, 0), c.c_str())},
                                {"net", money(net, c.c_str())},
                                {"direction", net > 0   ? "they_owe_me"
                                              : net < 0 ? "i_owe_them"
                                                        : "settled_up"}});
        }
        out.push_back({{"user", world_.userJson(other)},
                       {"balances", balances},
                       {"accounts", accounts[other]},
                       {"last_activity_at", last[other].toStdString()}});
    }
    return out;
}

std::optional<Answer> ShopRoutes::handle(const RecordedRequest& r, qint64 viewer) {
    const QList<QByteArray> seg = r.rawPath.split('?').front().split('/');  // "", "api", "v1", ...
    if (r.method != "GET") return std::nullopt;
    if (seg.value(3) == "me" && seg.value(4) == "shop-poster.pdf") {
        // Both values are recorded before the format is checked, so a refused request can be
        // inspected too.
        lastPosterFormat = queryValue(r, QStringLiteral("format"));
        lastPosterLanguage = queryValue(r, QStringLiteral("lang"));
        if (lastPosterFormat != u"a5" && lastPosterFormat != u"a6")
            return refusal(422, "VALIDATION_ERROR", "The format must be a5 or a6.");
        Answer a;
        a.headers = {{"Content-Type", "application/pdf"}};
        a.body = posterPdf(lastPosterFormat, lastPosterLanguage);
        return a;
    }
    if (seg.value(3) != "customers") return std::nullopt;
    const json all = customersOf(viewer);
    if (seg.size() > 4) {
        // Text that is not a number converts to 0, which customersOf never lists, so it ends in
        // the 404 below.
        const qint64 id = QUrl::fromPercentEncoding(seg.value(4)).toLongLong();
        for (const json& c : all)
            if (c["user"]["id"].get<qint64>() == id) return Answer::envelope(c);
        return refusal(404, "CUSTOMER_NOT_FOUND", "No such customer.");
    }
    const QString q = queryValue(r, QStringLiteral("q")).trimmed().toLower();
    const QString currency = queryValue(r, QStringLiteral("currency")).toUpper();
    const QString sort = queryValue(r, QStringLiteral("sort"));
    QList<json> rows;
    for (const json& c : all) {
        const QString name = QString::fromStdString(c["user"]["name"].get<std::string>()).toLower();
        const QString username = c["user"].contains("username") && c["user"]["username"].is_string()
                                     ? QString::fromStdString(c["user"]["username"].get<std::string>()).toLower()
                                     : QString();
        if (!q.isEmpty() && !name.contains(q) && !username.contains(q)) continue;
        if (!currency.isEmpty()) {
            bool has = false;
            for (const json& a : c["accounts"])
                has = has || QString::fromStdString(a["currency"].get<std::string>()) == currency;
            if (!has) continue;
        }
        rows.append(c);
    }
    const std::string shown = currency.isEmpty() ? "IQD" : currency.toStdString();
    // A customer with no balance in the shown currency counts as 0 and so sorts below those who
    // owe the viewer and above those the viewer owes.
    const auto netOf = [&](const json& c) {
        for (const json& b : c["balances"])
            if (b["currency"] == shown) return b["net"]["amount"].get<qint64>();
        return qint64(0);
    };
    // UTC times in one ISO format compare correctly as text. Any other sort value, or none, falls
    // through to highest balance first; the stable sort keeps equal customers in the world's
    // order.
    if (sort == u"oldest_activity")
        std::stable_sort(rows.begin(), rows.end(), [](const json& a, const json& b) {
            return a["last_activity_at"].get<std::string>() < b["last_activity_at"].get<std::string>();
        });
    else std::stable_sort(rows.begin(), rows.end(), [&](const json& a, const json& b) { return netOf(a) > netOf(b); });
    // The fixed 20 overrides a "per_page" in the request: 23 rows give 20 on page 1 and 3 on page
    // 2.
    return pageOf(rows, r, 20);
}

QByteArray posterPdf(const QString& format, const QString& language) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the painter and then the writer before `bytes` is returned; the
        // PDF is only complete once painting has ended. The page size has to be set before the
        // painter starts the first page.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(format == u"a6" ? QPageSize::A6 : QPageSize::A5));
        writer.setTitle(QStringLiteral("Kivora shop poster"));
        QPainter painter(&writer);
        painter.drawText(QRect(0, 0, writer.width(), writer.height() / 2), Qt::AlignCenter,
                         QStringLiteral("Scan to see your account\n%1 · %2").arg(format.toUpper(), language));
    }
    return bytes;
}

}  // namespace fake_api
