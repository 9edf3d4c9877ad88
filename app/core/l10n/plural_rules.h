#pragma once
// Plural choice of the catalogs: CLDR cardinal categories of the catalog's language, where an exact 0, 1 or 2
// takes the zero, one or two form when the message has one, and a missing form falls back to "other".
#include <QStringView>
#include <array>

enum class PluralForm { zero, one, two, few, many, other };

// The CLDR category of a count: en and ckb know one and other; ar knows all six.
PluralForm pluralCategory(QStringView localeName, long long count);

// The form a message takes; `has` tells which of zero, one, two, few, many the message has ("other" always).
PluralForm choosePluralForm(QStringView localeName, long long count, const std::array<bool, 5>& has);
