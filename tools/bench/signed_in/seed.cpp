// Prepares a returning signed-in user for the startup_signed_in benchmark, in the folders of its environment (HOME,
// XDG_*) and the keyring of its session bus: the token in the keyring, the preferences of an installed client
// whose language and onboarding are done, and the database holding the account's "dashboard" snapshot (1,000
// overdue dues) and the first page of its debts list (1,000 debts).
//
//   bench_seed_signed_in <token> <account id>
#include "app/core/offline/local_db.h"
#include "app/core/offline/snapshot_store.h"
#include "app/core/records/debt_models.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/utils/baghdad_calendar.h"
#include "framework/platform/secure_storage.h"
#include "tests/support/fake_api/debt_routes.h"
#include "tests/support/fake_api/home_routes.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace {

QCoro::Task<int> seed(QString token, qint64 account) {
    fw::KeychainStorage keyring;
    try {
        co_await keyring.write(QStringLiteral("auth_token"), token);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "token not stored: %s\n", e.what());
        co_return 1;
    }
    auto prefs = co_await SharedAppPrefs::create();
    co_await prefs->setBool(QStringLiteral("installed"), true);
    co_await prefs->setString(QStringLiteral("language"), QStringLiteral("en"));
    co_await prefs->setBool(QStringLiteral("onboarding_seen"), true);

    auto db = LocalDb::open();
    SnapshotStore snapshots(db);
    co_await snapshots.save(account, QStringLiteral("dashboard"),
                            fake_api::bulkDashboard(baghdadToday(), 1000).toJson());
    fake_api::DebtRoutes routes;
    routes.seedMany(1000);
    nlohmann::ordered_json page = nlohmann::ordered_json::array();
    for (const auto& debt : routes.debts()) page.push_back(Debt::fromJson(JsonReader(debt)).toJson());
    co_await snapshots.save(account, QStringLiteral("debts"), std::move(page));
    if (!co_await snapshots.load(account, QStringLiteral("debts"))) {
        std::fprintf(stderr, "snapshots not saved\n");
        co_return 1;
    }
    co_return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The client's folders are named after its executable.
    QCoreApplication::setApplicationName(QStringLiteral("kivora"));
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_seed_signed_in <token> <account id>\n");
        return 2;
    }
    int status = 2;
    auto run = [&]() -> QCoro::Task<void> {
        status = co_await seed(QString::fromUtf8(argv[1]), QByteArray(argv[2]).toLongLong());
        app.quit();
    };
    auto task = run();
    QTimer::singleShot(30'000, &app, [&] {
        std::fprintf(stderr, "seeding took over 30 s\n");
        app.exit(1);
    });
    app.exec();
    return status;
}
