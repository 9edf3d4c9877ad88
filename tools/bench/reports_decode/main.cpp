// Prints key=value lines for scripts/bench: the time to turn one large payments report (two currencies, many day
// groups) into records the way the repository does (the HTTP client's body parse, the envelope, the report
// reader) and the time of a plain JSON parse of the same bytes, and their ratio. The bytes are the fake API's
// large-answer generator's.
#include "app/core/network/api_response.h"
#include "app/core/network/http_client.h"
#include "app/features/reports/domain/report_data.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/fake_api/report_routes.h"
#include "tools/bench/micro_timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kGroups = 180;
constexpr int kPerGroup = 20;

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray bytes = fake_api::envelope(fake_api::largePaymentsReport(kGroups, kPerGroup));
    HttpHeaders headers;
    headers.set("Content-Type", "application/json");
    const auto decoder =
        Decode::object([](const JsonReader& r) { return reports::ReportData::fromJson(ReportType::payments, r); });

    // Checked once before timing: an answer that does not decode measures nothing.
    const ResponseBody body = HttpClient::decodeBody(headers, bytes, ResponseType::json);
    const auto* parsed = std::get_if<nlohmann::ordered_json>(&body);
    if (!parsed) {
        std::fprintf(stderr, "the answer is not JSON\n");
        return 1;
    }
    const auto data = parseEnvelope(std::optional(*parsed), decoder).data;
    if (data.currencies.size() != 2 || std::get<reports::PaymentsBlock>(data.currencies[0]).groups.size() != kGroups) {
        std::fprintf(stderr, "the answer did not decode in full\n");
        return 1;
    }

    std::size_t sink = 0;
    const auto records = [&] {
        ResponseBody b = HttpClient::decodeBody(headers, bytes, ResponseType::json);
        std::optional<nlohmann::ordered_json> json;
        if (auto* j = std::get_if<nlohmann::ordered_json>(&b)) json = std::move(*j);
        sink += std::size_t(parseEnvelope(std::move(json), decoder).data.currencies.size());
    };
    const auto rawParse = [&] {
        sink += nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size()).size();
    };
    const int runs = 11;
    medianMicros(2, records);  // warm-up
    medianMicros(2, rawParse);
    // Alternated in rounds so that a busy moment of the machine weighs on both.
    std::vector<qint64> decodeRounds, parseRounds;
    for (int round = 0; round < 5; ++round) {
        decodeRounds.push_back(medianMicros(runs, records));
        parseRounds.push_back(medianMicros(runs, rawParse));
    }
    const auto median = [](std::vector<qint64> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const qint64 d = median(decodeRounds);
    const qint64 p = median(parseRounds);
    std::printf("items=%d\nbytes=%lld\ndecode_us=%lld\nparse_us=%lld\nratio=%.3f\n", 2 * kGroups * kPerGroup,
                static_cast<long long>(bytes.size()), static_cast<long long>(d), static_cast<long long>(p),
                double(d) / double(p));
    return sink == 0 ? 1 : 0;
}
