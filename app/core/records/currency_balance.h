#pragma once
// The balance with one person in one currency; carried by friend summaries, friends and customers.
#include "app/core/records/debt_enums.h"

struct CurrencyBalance {
    Currency currency = Currency::iqd;
    Money theyOweMe;
    Money iOweThem;
    Money net;
    BalanceDirection direction = BalanceDirection::settledUp;

    KV_RECORD(CurrencyBalance)
};
