/*
 * Chooses plural forms in two steps: an exact 0, 1 or 2 is tried first, then the category of the
 * count in its language.
 */
#include "app/core/l10n/plural_rules.h"

PluralForm pluralCategory(QStringView localeName, long long count) {
    // The magnitude in unsigned arithmetic: negating the most negative count would overflow.
    const unsigned long long n =
        count < 0 ? 0ULL - static_cast<unsigned long long>(count) : static_cast<unsigned long long>(count);
    if (localeName == u"ar") {
        if (n == 0) return PluralForm::zero;
        if (n == 1) return PluralForm::one;
        if (n == 2) return PluralForm::two;
        // Only the last two digits count: 103 gives 3 and few, 111 gives 11 and many, 102 gives 2
        // and other.
        const unsigned long long r = n % 100;
        if (r >= 3 && r <= 10) return PluralForm::few;
        if (r >= 11 && r <= 99) return PluralForm::many;
        return PluralForm::other;
    }
    return n == 1 ? PluralForm::one : PluralForm::other;
}

PluralForm choosePluralForm(QStringView localeName, long long count, const std::array<bool, 5>& has) {
    // In ckb and en 0 belongs to "other", so only this check can reach a zero form.
    if (count == 0 && has[0]) return PluralForm::zero;
    if (count == 1 && has[1]) return PluralForm::one;
    if (count == 2 && has[2]) return PluralForm::two;
    const PluralForm category = pluralCategory(localeName, count);
    if (category != PluralForm::other && has[static_cast<int>(category)]) return category;
    return PluralForm::other;
}
