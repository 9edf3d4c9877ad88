/*
 * Writes money out in words in English, Arabic or Central Kurdish. amountInWords splits the amount
 * into whole units and cents and hands both to the words function of the language. That one spells
 * each part through its number function, which joins the non-zero three-digit groups from the
 * highest down, and adds the currency noun. Arabic needs the most rules, since its nouns and scale
 * words change with the count. spokenMoney is separate: it keeps the figures and, outside English,
 * puts the currency's catalog word after them.
 */
#include "app/core/money/amount_words.h"

#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/utils/bidi.h"

#include <QStringList>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Group {
    int value;  // 0..999
    int scale;  // 0 units, 1 thousands, 2 millions, 3 billions
};

// Non-zero three-digit groups, most significant first.
std::vector<Group> groupsOf(quint64 n) {
    // The scale also rises over skipped groups: 1,000,030 gives {1, 2} and {30, 0}. Zero gives no
    // group, so the number functions answer it themselves.
    std::vector<Group> groups;
    for (int scale = 0; n > 0; ++scale, n /= 1000)
        if (n % 1000 != 0) groups.insert(groups.begin(), Group{int(n % 1000), scale});
    return groups;
}

// ---- English

const char* const kEnUnits[] = {"zero",     "one",     "two",     "three",     "four",     "five",    "six",
                                "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                                "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit. The first two stay empty because numbers below 20 come whole from the
// units table.
const char* const kEnTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
const char* const kEnScales[] = {"", "thousand", "million", "billion"};

// Words for one group: 345 gives "three hundred forty-five". A round hundred adds nothing after
// "hundred".
QString enBelow1000(int v) {
    QStringList parts;
    if (v >= 100) parts << QString::fromLatin1(kEnUnits[v / 100]) + QStringLiteral(" hundred");
    const int r = v % 100;
    if (r >= 20) {
        QString t = QString::fromLatin1(kEnTens[r / 10]);
        if (r % 10) t += u'-' + QString::fromLatin1(kEnUnits[r % 10]);
        parts << t;
    } else if (r > 0) {
        parts << QString::fromLatin1(kEnUnits[r]);
    }
    return parts.join(u' ');
}

QString enNumber(quint64 n) {
    // Without this line zero would give an empty text.
    if (n == 0) return QStringLiteral("zero");
    QStringList parts;
    for (const Group& g : groupsOf(n)) {
        QString t = enBelow1000(g.value);
        if (g.scale > 0) t += u' ' + QString::fromLatin1(kEnScales[g.scale]);
        parts << t;
    }
    return parts.join(u' ');
}

QString enWords(quint64 major, quint64 cents, Currency currency) {
    const QString one = currency == Currency::usd ? QStringLiteral("dollar") : QStringLiteral("dinar");
    const QString more = currency == Currency::usd ? QStringLiteral("dollars") : QStringLiteral("dinars");
    const QString amountPart = enNumber(major) + u' ' + (major == 1 ? one : more);
    if (cents == 0) return amountPart;
    const QString centsPart = enNumber(cents) + (cents == 1 ? QStringLiteral(" cent") : QStringLiteral(" cents"));
    // Tested after the zero cents above, so 0.50 reads "fifty cents" while 0.00 still reads "zero
    // dollars".
    if (major == 0) return centsPart;
    return amountPart + QStringLiteral(" and ") + centsPart;
}

// ---- Arabic

const QString kArUnits[] = {u"صفر"_s,      u"واحد"_s,    u"اثنان"_s,    u"ثلاثة"_s,      u"أربعة"_s,
                            u"خمسة"_s,     u"ستة"_s,     u"سبعة"_s,     u"ثمانية"_s,     u"تسعة"_s,
                            u"عشرة"_s,     u"أحد عشر"_s, u"اثنا عشر"_s, u"ثلاثة عشر"_s,  u"أربعة عشر"_s,
                            u"خمسة عشر"_s, u"ستة عشر"_s, u"سبعة عشر"_s, u"ثمانية عشر"_s, u"تسعة عشر"_s};
const QString kArTens[] = {QString(),  QString(), u"عشرون"_s, u"ثلاثون"_s, u"أربعون"_s,
                           u"خمسون"_s, u"ستون"_s, u"سبعون"_s, u"ثمانون"_s, u"تسعون"_s};
const QString kArHundreds[] = {QString(),   u"مئة"_s,   u"مئتان"_s,  u"ثلاثمئة"_s, u"أربعمئة"_s,
                               u"خمسمئة"_s, u"ستمئة"_s, u"سبعمئة"_s, u"ثمانمئة"_s, u"تسعمئة"_s};

// Scale words: singular, dual, dual in construct, plural, accusative singular.
struct ArScale {
    QString singular, dual, construct, plural, accusative;
};
// Indexed by Group::scale. The first row is empty because arNumber writes the units group without
// a scale word.
const ArScale kArScales[] = {
    {},
    {u"ألف"_s, u"ألفان"_s, u"ألفا"_s, u"آلاف"_s, u"ألفاً"_s},
    {u"مليون"_s, u"مليونان"_s, u"مليونا"_s, u"ملايين"_s, u"مليوناً"_s},
    {u"مليار"_s, u"ملياران"_s, u"مليارا"_s, u"مليارات"_s, u"ملياراً"_s},
};

// Counted nouns: singular, dual, plural (3 to 10), accusative singular (11 and more).
struct ArNoun {
    QString singular, dual, plural, accusative;
};
const ArNoun kArDinar{u"دينار"_s, u"ديناران"_s, u"دنانير"_s, u"ديناراً"_s};
const ArNoun kArDollar{u"دولار"_s, u"دولاران"_s, u"دولارات"_s, u"دولاراً"_s};
const ArNoun kArCent{u"سنت"_s, u"سنتان"_s, u"سنتات"_s, u"سنتاً"_s};

const QString kArAnd = u" و"_s;  // the waw is written against the next word

QString arBelow1000(int v) {
    // An exact 200 stands directly before a scale word or a noun and so takes the construct form.
    // In 201 another number follows, and the table's full مئتان is used.
    if (v == 200) return u"مئتا"_s;
    QStringList parts;
    if (v >= 100) parts << kArHundreds[v / 100];
    const int r = v % 100;
    if (r >= 20) {
        // The unit comes before the ten: 45 reads "five and forty".
        parts << (r % 10 ? kArUnits[r % 10] + kArAnd + kArTens[r / 10] : kArTens[r / 10]);
    } else if (r > 0) {
        parts << kArUnits[r];
    }
    return parts.join(kArAnd);
}

QString arNumber(quint64 n) {
    if (n == 0) return kArUnits[0];
    const auto groups = groupsOf(n);
    QStringList parts;
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        // With no lower group left, the scale word stands directly before the counted noun, which
        // changes its form.
        const bool last = i + 1 == groups.size();
        if (g.scale == 0) {
            parts << arBelow1000(g.value);
            continue;
        }
        const ArScale& s = kArScales[g.scale];
        // One thousand is the scale word alone, without "one".
        if (g.value == 1) {
            parts << s.singular;
        } else if (g.value == 2) {
            // 2000 dinars take ألفا before the noun; 2500 take ألفان because the hundreds follow.
            parts << (last ? s.construct : s.dual);
        } else {
            // The last two digits of the group choose the form: 5 thousand takes the plural, and
            // 100 thousand, with remainder 0, the singular. From 11 on it is the accusative, as in
            // 11,500, unless the noun comes next, as in 11,000.
            const int r = g.value % 100;
            const QString& form =
                (r >= 3 && r <= 10) ? s.plural : (r >= 11 ? (last ? s.singular : s.accusative) : s.singular);
            parts << arBelow1000(g.value) + u' ' + form;
        }
    }
    return parts.join(kArAnd);
}

// Joins a number to its noun. For one the numeral follows the noun, and for two the dual noun says
// it all, so neither goes through arNumber.
QString arCounted(quint64 count, const ArNoun& noun) {
    if (count == 0) return kArUnits[0] + u' ' + noun.singular;
    if (count == 1) return noun.singular + u' ' + kArUnits[1];
    if (count == 2) return noun.dual;
    // The noun also follows the last two digits: 105 takes the plural, 111 the accusative, and 100
    // or 102 the singular.
    const quint64 r = count % 100;
    const QString& form = (r >= 3 && r <= 10) ? noun.plural : (r >= 11 ? noun.accusative : noun.singular);
    return arNumber(count) + u' ' + form;
}

QString arWords(quint64 major, quint64 cents, Currency currency) {
    const ArNoun& noun = currency == Currency::usd ? kArDollar : kArDinar;
    // Zero cents are tested first, so an amount of zero still names its currency.
    if (cents == 0) return arCounted(major, noun);
    if (major == 0) return arCounted(cents, kArCent);
    return arCounted(major, noun) + kArAnd + arCounted(cents, kArCent);
}

// ---- Central Kurdish

const QString kCkbUnits[] = {u"سفر"_s,    u"یەک"_s,   u"دوو"_s,   u"سێ"_s,    u"چوار"_s,  u"پێنج"_s,   u"شەش"_s,
                             u"حەوت"_s,   u"هەشت"_s,  u"نۆ"_s,    u"دە"_s,    u"یازدە"_s, u"دوازدە"_s, u"سێزدە"_s,
                             u"چواردە"_s, u"پازدە"_s, u"شازدە"_s, u"حەڤدە"_s, u"هەژدە"_s, u"نۆزدە"_s};
const QString kCkbTens[] = {QString(),  QString(), u"بیست"_s,  u"سی"_s,    u"چل"_s,
                            u"پەنجا"_s, u"شەست"_s, u"حەفتا"_s, u"هەشتا"_s, u"نەوەد"_s};
const QString kCkbHundreds[] = {QString(),    u"سەد"_s,    u"دووسەد"_s,  u"سێسەد"_s,   u"چوارسەد"_s,
                                u"پێنجسەد"_s, u"شەشسەد"_s, u"حەوتسەد"_s, u"هەشتسەد"_s, u"نۆسەد"_s};
const QString kCkbScales[] = {QString(), u"هەزار"_s, u"ملیۆن"_s, u"ملیار"_s};
const QString kCkbAnd = u" و "_s;

QString ckbBelow1000(int v) {
    QStringList parts;
    if (v >= 100) parts << kCkbHundreds[v / 100];
    const int r = v % 100;
    if (r >= 20) {
        // The ten comes before the unit, the reverse of the Arabic order, and both are joined by
        // "and".
        parts << kCkbTens[r / 10];
        if (r % 10) parts << kCkbUnits[r % 10];
    } else if (r > 0) {
        parts << kCkbUnits[r];
    }
    return parts.join(kCkbAnd);
}

QString ckbNumber(quint64 n) {
    if (n == 0) return kCkbUnits[0];
    QStringList parts;
    // One thousand is the scale word alone, but a million keeps its "one": 1,001,000 reads یەک
    // ملیۆن و هەزار.
    for (const Group& g : groupsOf(n)) {
        if (g.scale == 0) parts << ckbBelow1000(g.value);
        else if (g.scale == 1 && g.value == 1) parts << kCkbScales[1];
        else parts << ckbBelow1000(g.value) + u' ' + kCkbScales[g.scale];
    }
    return parts.join(kCkbAnd);
}

QString ckbWords(quint64 major, quint64 cents, Currency currency) {
    // One form serves every count, so no choice by number is needed here.
    const QString word = currency == Currency::usd ? u"دۆلار"_s : u"دینار"_s;
    const QString centsPart = cents == 0 ? QString() : ckbNumber(cents) + u" سەنت"_s;
    if (cents == 0) return ckbNumber(major) + u' ' + word;
    if (major == 0) return centsPart;
    return ckbNumber(major) + u' ' + word + kCkbAnd + centsPart;
}

}  // namespace

QString amountInWords(const Money& money, AppLanguage language) {
    // Unsigned negation also holds for the smallest qint64. The sign goes no further, so -5 and 5
    // read the same.
    const quint64 magnitude = money.amount < 0 ? quint64(0) - quint64(money.amount) : quint64(money.amount);
    // 12345 in dollars splits into 123 and 45. With a divisor of 1 the remainder is 0, so dinars
    // never reach the cents wording.
    const quint64 perMajor = money.currency.decimals() > 0 ? 100 : 1;
    const quint64 major = magnitude / perMajor;
    const quint64 cents = magnitude % perMajor;
    switch (language) {
    case AppLanguage::en: return enWords(major, cents, money.currency);
    case AppLanguage::ar: return arWords(major, cents, money.currency);
    // Leaves the switch for the return below, which gives the function a result on every path.
    case AppLanguage::ckb: break;
    }
    return ckbWords(major, cents, money.currency);
}

QString spokenMoney(const AppLocalizations& l10n, const Money& money, AppLanguage language) {
    if (language == AppLanguage::en) return money.display(language, true);
    // The sign goes inside the isolated run with the number, so it stays to the left of the digits
    // while the currency word follows the direction of the text.
    const QString sign = money.amount < 0 ? QStringLiteral("-") : QString();
    const QString word =
        money.currency == Currency::usd ? l10n.homeTexts().currencyShortUsd() : l10n.homeTexts().currencyShortIqd();
    return displayDigits(isolateLtr(sign + money.formatNumber()) + u' ' + word);
}
