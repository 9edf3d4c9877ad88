// Prints key=value lines for scripts/bench: the report screen over a payments answer of 3,600 items in day groups
// and a statement of 3,000 rows, both in two currencies (the fake API's large-answer generators), opened over the
// loaded answer and scrolled down 400 px a frame for 200 frames at 800 and 1280 px; each frame's time from the
// scroll to the drawn window, the median, 95th percentile and maximum, the medians against a bare window's of the
// same run, the same figures of a plain list of the same rows and texts in the same run, where the median frame's
// time goes, and the worst 95th percentile frame against its plain list's as the ratio; also the slowest frame
// against 16 ms and how long each takes to open (neither in the ratio).
#include "app/core/data/account_scope.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/storage/token_store.h"
#include "app/features/reports/data/reports_repository.h"
#include "app/features/reports/domain/report_filters.h"
#include "framework/platform/secure_storage.h"
#include "framework/providers/view_model.h"
#include "tests/support/fake_api/report_routes.h"
#include "tools/bench/scroll_bench.h"
#include "tools/bench/steady_heap.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QQmlEngine>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

int kGroups = 180;
constexpr int kPerGroup = 20;
int kStatementRows = 3000;

// The large answers, decoded as the repository would decode them.
class LargeReports : public ReportsRepository {
public:
    LargeReports() : ReportsRepository(nullptr) {}
    QCoro::Task<reports::ReportData> report(ReportType type, ListQueryParameters,
                                            std::optional<fw::CancelToken>) override {
        const nlohmann::ordered_json answer = type == ReportType::statement
                                                  ? fake_api::largeStatementReport(kStatementRows)
                                                  : fake_api::largePaymentsReport(kGroups, kPerGroup);
        co_return reports::ReportData::fromJson(type, JsonReader(answer));
    }
};

using bench::Frames;

Frames scroll(QQmlEngine& engine, const char* report, int width, int frames, int rows) {
    const QString url = QStringLiteral("qrc:/qt/qml/Kivora/Reports/ReportScreen.qml");
    return bench::scroll(
        engine, url, width, frames, rows,
        [report](QQuickItem* screen) {
            if (auto* model = qvariant_cast<QObject*>(screen->property("model")))
                model->setProperty("report", QString::fromLatin1(report));
        },
        "reportList");
}

}  // namespace

int main(int argc, char** argv) {
    bench::steadyHeapForGrabs();
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    if (argc > 1) {  // shorter reports to try it out
        kGroups = std::max(10, QString::fromLocal8Bit(argv[1]).toInt() / kPerGroup);
        kStatementRows = std::max(100, QString::fromLocal8Bit(argv[1]).toInt());
    }
    auto prefs = std::make_shared<MemoryAppPrefs>();
    // The statement's friend, stored as the panel stores it.
    PublicUser soran;
    soran.id = 106;
    soran.name = QStringLiteral("Soran Mahmoud");
    const ReportFilters statement = ReportFilters::initial(ReportType::statement).copyWith({.friendUser = soran});
    QCoro::waitFor(prefs->setString(QStringLiteral("report_filters_1_statement"),
                                    QString::fromStdString(statement.toJson().dump())));
    fw::ProviderContainer container({
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
        tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(
            std::make_shared<SecureTokenStore>(std::make_shared<fw::MemorySecureStorage>()))),
        accountIdProvider.overrideWithValue(std::optional<qint64>(1)),
        reportsRepositoryProvider.overrideWithValue(
            std::shared_ptr<ReportsRepository>(std::make_shared<LargeReports>())),
    });
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    fw::setEngineContainer(&engine, &container);
    // The rows each answer makes at least: one a payment item, one a statement row.
    const int paymentRows = 2 * kGroups * kPerGroup;
    const int statementRows = 2 * kStatementRows;
    const Frames bare800 = bench::bare(engine, 800, 200);
    const Frames bare1280 = bench::bare(engine, 1280, 200);
    if (bare800.median < 0 || bare1280.median < 0) return 1;
    scroll(engine, "payments", 800, 10, paymentRows);  // warm-up: the engine compiles the components once
    const Frames payments800 = scroll(engine, "payments", 800, 200, paymentRows);
    const Frames payments1280 = scroll(engine, "payments", 1280, 200, paymentRows);
    const Frames statement800 = scroll(engine, "statement", 800, 200, statementRows);
    const Frames statement1280 = scroll(engine, "statement", 1280, 200, statementRows);
    for (const Frames& f : {payments800, payments1280, statement800, statement1280})
        if (f.p95 < 0) return 1;
    const double slowest = std::max({payments800.max, payments1280.max, statement800.max, statement1280.max});
    std::printf("payment_items=%d\nstatement_rows=%d\nbare_800_median_ms=%.2f\nbare_1280_median_ms=%.2f\n",
                2 * kGroups * kPerGroup, 2 * kStatementRows, bare800.median, bare1280.median);
    const struct {
        const char* name;
        const Frames& f;
        const Frames& bare;
    } runs[] = {{"payments_800", payments800, bare800},
                {"payments_1280", payments1280, bare1280},
                {"statement_800", statement800, bare800},
                {"statement_1280", statement1280, bare1280}};
    for (const auto& r : runs) {
        bench::printFrames(r.name, r.f);
        std::printf("%s_vs_bare=%.2f\n%s_open_ms=%.1f\n", r.name, r.f.median / std::max(0.01, r.bare.median), r.name,
                    r.f.open);
    }
    const double ratio = bench::worstVsPlain({&payments800, &payments1280, &statement800, &statement1280});
    if (ratio < 0) return 1;
    std::printf("slowest_vs_16ms=%.3f\nratio=%.3f\n", slowest / 16.0, ratio);
    return 0;
}
