#pragma once
// The shop of the fake product API, over the demo world's open accounts:
// - GET /customers pages (20) of everyone with whom the asker has an open account that is active or pending,
//   with "q" (name or username), "sort" ("balance": highest balance first, in the "currency" filter's currency,
//   else IQD; "oldest_activity": oldest last activity first) and "currency" (customers with an account in it);
// - GET /customers/{userId} (404 "CUSTOMER_NOT_FOUND" for anyone else);
// - GET /me/shop-poster.pdf ("format" "a5" or "a6", "lang"): a small real PDF naming both.
// The shop-mode demo account (Sara) keeps generated open accounts with 23 people, in both currencies; Rebin
// gets his once he takes the shop-mode offer.
#include "tests/support/fake_api/demo_world.h"
#include "tests/support/fake_api/fake_api_server.h"

#include <optional>

namespace fake_api {

class ShopRoutes {
public:
    static constexpr qint64 kSara = 6;
    static constexpr qint64 kRebin = 5;

    explicit ShopRoutes(DemoWorld& world) : world_(world) {}

    // Adds the shop's generated open accounts (once) to the world's debts.
    void seedShop(qint64 shop);
    std::optional<Answer> handle(const RecordedRequest& r, qint64 viewer);
    // The asker's customers in the world's order (before search, sort and paging).
    nlohmann::ordered_json customersOf(qint64 viewer) const;

    // The last poster asked for.
    QString lastPosterFormat;
    QString lastPosterLanguage;

private:
    DemoWorld& world_;
    QSet<qint64> seeded_;
};

// A one-page PDF naming the poster's format and language.
QByteArray posterPdf(const QString& format, const QString& language);

}  // namespace fake_api
