// Prints key=value lines for scripts/bench: the time to turn one GET /debts answer of 1,000 debts into Debt
// records the way the repository does (the HTTP client's body parse, the envelope, the list decoder) and the time
// of a plain JSON parse of the same bytes, and their ratio. The bytes are the fake API's generated debts.
#include "app/core/network/api_response.h"
#include "app/core/network/http_client.h"
#include "app/core/records/debt_models.h"
#include "framework/platform/bounded_json.h"
#include "tests/support/fake_api/debt_routes.h"
#include "tools/bench/micro_timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kDebts = 1000;

QByteArray pageOfDebts() {
    fake_api::DebtRoutes routes;
    routes.seedMany(kDebts);
    fake_api::RecordedRequest r;
    r.method = "GET";
    r.rawPath = "/api/v1/debts";
    r.rawQuery = "page=1&per_page=" + QByteArray::number(kDebts);
    const auto answer = routes.handle(r);
    return answer ? answer->body : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray bytes = pageOfDebts();
    HttpHeaders headers;
    headers.set("Content-Type", "application/json");
    const auto decoder = Decode::list(&Debt::fromJson);

    // Checked once before timing: a page that does not decode to every debt measures nothing.
    const ResponseBody body = HttpClient::decodeBody(headers, bytes, ResponseType::json);
    const auto* parsed = std::get_if<nlohmann::ordered_json>(&body);
    if (!parsed) {
        std::fprintf(stderr, "the page is not JSON\n");
        return 1;
    }
    const qsizetype decoded = parseEnvelope(std::optional(*parsed), decoder).data.size();
    if (decoded != kDebts) {
        std::fprintf(stderr, "decoded %lld debts, not %d\n", static_cast<long long>(decoded), kDebts);
        return 1;
    }

    std::size_t sink = 0;
    const auto records = [&] {
        ResponseBody b = HttpClient::decodeBody(headers, bytes, ResponseType::json);
        std::optional<nlohmann::ordered_json> json;
        if (auto* j = std::get_if<nlohmann::ordered_json>(&b)) json = std::move(*j);
        sink += std::size_t(parseEnvelope(std::move(json), decoder).data.size());
    };
    const auto rawParse = [&] {
        sink += nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size()).size();
    };
    // Where the time goes: the client's bounded parse alone, and the records from "data" already parsed.
    const std::optional<nlohmann::ordered_json> data = parsed->at("data");
    const auto boundedParse = [&] { sink += fw::parseBoundedJson(bytes)->size(); };
    const auto recordsOnly = [&] { sink += std::size_t(decoder(data).size()); };
    const int runs = 31;
    medianMicros(3, records);  // warm-up
    medianMicros(3, rawParse);
    // Alternated in rounds so that a busy moment of the machine weighs on both.
    std::vector<qint64> decodeRounds, parseRounds, boundedRounds, recordsRounds;
    for (int round = 0; round < 5; ++round) {
        decodeRounds.push_back(medianMicros(runs, records));
        parseRounds.push_back(medianMicros(runs, rawParse));
        boundedRounds.push_back(medianMicros(runs / 3, boundedParse));
        recordsRounds.push_back(medianMicros(runs / 3, recordsOnly));
    }
    const auto median = [](std::vector<qint64> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const qint64 d = median(decodeRounds);
    const qint64 p = median(parseRounds);
    std::printf(
        "debts=%d\nbytes=%lld\ndecode_us=%lld\nparse_us=%lld\nbounded_parse_us=%lld\nrecords_us=%lld\n"
        "ratio=%.3f\n",
        kDebts, static_cast<long long>(bytes.size()), static_cast<long long>(d), static_cast<long long>(p),
        static_cast<long long>(median(boundedRounds)), static_cast<long long>(median(recordsRounds)),
        double(d) / double(p));
    return sink == 0 ? 1 : 0;
}
