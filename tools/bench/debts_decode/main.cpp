// Prints key=value lines for scripts/bench: the time to read a page of 1,000 debts from its bytes into records
// (parse, then every field through the strict reader, as the REST client does), the time of the raw JSON parse
// of the same bytes, and their ratio. The records' reading should stay within twice the parse.
#include "app/core/network/api_response.h"
#include "app/features/debts/domain/debt_models.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

Debt sample(int i) {
    Debt d;
    d.id = QStringLiteral("dbt_%1").arg(i);
    d.reference = QStringLiteral("KV-%1").arg(100000 + i);
    d.type = i % 3 == 0 ? DebtType::open : i % 3 == 1 ? DebtType::oneTime : DebtType::installment;
    d.currency = i % 2 ? Currency::usd : Currency::iqd;
    d.title = QStringLiteral("Debt number %1 with a reason").arg(i);
    d.note = QStringLiteral("A note that says a little more about it");
    d.status = i % 4 == 0 ? DebtStatus::settled : DebtStatus::active;
    d.version = 3;
    if (d.type != DebtType::open) d.principal = Money(100000 + i, d.currency);
    d.nextDueDate = QDate(2026, 1, 1).addDays(i % 90);
    d.myRole = i % 2 ? DebtRole::lender : DebtRole::borrower;
    d.otherParty.id = 1000 + i;
    d.otherParty.name = QStringLiteral("Person %1").arg(i);
    d.otherParty.username = QStringLiteral("person%1").arg(i);
    d.balance.remaining = Money(50000 + i, d.currency);
    d.balance.totalLent = Money(100000 + i, d.currency);
    d.balance.totalRepaid = Money(50000, d.currency);
    d.balance.pendingIn = d.balance.pendingOut = Money(0, d.currency);
    d.balance.direction = BalanceDirection::theyOweMe;
    d.permissions = DebtPermissions{};
    d.createdAt = fw::Instant::fromMillis(1'767'225'600'000 - qint64(i) * 60'000);
    return d;
}

template <typename F>
qint64 medianMicros(F work, int runs) {
    std::vector<qint64> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1000);
    }
    std::sort(times.begin(), times.end());
    return std::max<qint64>(1, times[times.size() / 2]);
}

}  // namespace

int main() {
    constexpr int kCount = 1000;
    json data = json::array();
    for (int i = 0; i < kCount; ++i) data.push_back(sample(i).toJson());
    const std::string bytes = json{{"success", true}, {"data", data}}.dump();
    const auto decode = Decode::list(&Debt::fromJson);
    qsizetype sink = 0;
    const auto parse = [&] { sink += qsizetype(json::parse(bytes)["data"].size()); };
    const auto records = [&] {
        const json page = json::parse(bytes);
        sink += decode(page["data"]).size();
    };
    medianMicros(parse, 3);  // warm-up
    medianMicros(records, 3);
    const int runs = 15;
    const qint64 raw = medianMicros(parse, runs);
    const qint64 full = medianMicros(records, runs);
    if (sink < 0) std::puts("unreachable");
    std::printf("debts=%d\nbytes=%zu\nparse_us=%lld\nrecords_us=%lld\nratio=%.3f\n", kCount, bytes.size(),
                static_cast<long long>(raw), static_cast<long long>(full), double(full) / double(raw));
    return 0;
}
