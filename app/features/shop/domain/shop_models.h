#pragma once
// A customer of a shop-mode user (someone with at least one open account with them) and one of those open
// accounts, as the server reports them; the customers list's sort keys.
#include "app/core/records/currency_balance.h"
#include "app/core/records/friend_models.h"
#include "app/core/records/record_fields.h"

#include <QList>
#include <QMetaType>
#include <optional>

struct CustomerAccount {
    QString id;  // the open account's debt id
    Currency currency = Currency::iqd;
    QString title;
    bool canAddCharge = false;

    KV_RECORD(CustomerAccount)
};

struct Customer {
    PublicUser user;
    QList<CurrencyBalance> balances;
    QList<CustomerAccount> accounts;  // in the server's order
    fw::Instant lastActivityAt;

    // That currency's first account, else the first account, else none.
    std::optional<CustomerAccount> accountFor(std::optional<Currency> currency) const;

    KV_RECORD(Customer)
};
Q_DECLARE_METATYPE(Customer)

#define KV_CUSTOMER_SORT(X, E) X(E, balance, "balance") X(E, oldestActivity, "oldest_activity")
KV_WIRE_ENUM(CustomerSort, KV_CUSTOMER_SORT)

// The sort of the exact wire word, else balance.
CustomerSort customerSortFromApi(const std::optional<QString>& word);
