/*
 * Maps CurrencyBalance to its JSON keys; currency and the three amounts are required, and
 * direction has settledUp as its one fallback.
 */
#include "app/core/records/currency_balance.h"

namespace {
const auto kCurrencyBalance = std::tuple{
    rec::req("currency", &CurrencyBalance::currency),
    rec::req("they_owe_me", &CurrencyBalance::theyOweMe),
    rec::req("i_owe_them", &CurrencyBalance::iOweThem),
    rec::req("net", &CurrencyBalance::net),
    rec::word("direction", &CurrencyBalance::direction, BalanceDirection::settledUp, Fail{}),
};
}  // namespace

KV_RECORD_IMPL(CurrencyBalance, kCurrencyBalance)
