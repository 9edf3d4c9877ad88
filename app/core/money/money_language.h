#pragma once
// The interface language as the money texts see it: Central Kurdish (the default), Arabic, English.
// Kept here until the language settings provide the app-wide type; the order and names match it.
enum class MoneyLanguage { ckb, ar, en };
