/*
 * Ties the customer records' fields to their wire keys, and picks an account by currency and a
 * sort by wire word, each with a fallback instead of a failure.
 */
#include "app/features/shop/domain/shop_models.h"

namespace {
const auto kCustomerAccount = std::tuple{
    rec::req("id", &CustomerAccount::id),
    rec::req("currency", &CustomerAccount::currency),
    rec::def("title", &CustomerAccount::title),
    rec::def("can_add_charge", &CustomerAccount::canAddCharge),
};
const auto kCustomer = std::tuple{
    rec::req("user", &Customer::user),
    rec::def("balances", &Customer::balances),
    rec::def("accounts", &Customer::accounts),
    rec::req("last_activity_at", &Customer::lastActivityAt),
};
}  // namespace

KV_RECORD_IMPL(CustomerAccount, kCustomerAccount)
KV_RECORD_IMPL(Customer, kCustomer)

std::optional<CustomerAccount> Customer::accountFor(std::optional<Currency> currency) const {
    // With accounts in IQD and then USD, asking for USD gives the second; asking for a currency
    // without an account, or for none, gives the IQD one.
    if (currency)
        for (const CustomerAccount& a : accounts)
            if (a.currency == *currency) return a;
    if (!accounts.isEmpty()) return accounts.first();
    return std::nullopt;
}

CustomerSort customerSortFromApi(const std::optional<QString>& word) {
    if (word)
        for (const auto& [wire, value] : kCustomerSortWords)
            if (*word == QLatin1String(wire)) return value;
    return CustomerSort::balance;
}
