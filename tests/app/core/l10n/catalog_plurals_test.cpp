// The plural members of the catalogs against the forms each language has, through the typed members.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Checks that counted messages in the English, Kurdish and Arabic catalogs take the right plural
// wording for a fixed set of counts. A table groups messages that share a plural rule: for each
// language a pattern string gives one form key per count, and each message maps form keys to
// literal texts. The test walks groups, messages, languages and counts, calls the catalog method
// through a function pointer and compares the result with the literal after its placeholders are
// filled. Counts and patterns are tied by position, patterns and maps by key, so changing one
// means changing the others.
const int kCounts[] = {0, 1, 2, 3, 10, 11, 99, 100, 101, 102};
const QString kName = QStringLiteral("Sara");
// Holds digits that do not come from the count, so "Extended 3 times, originally due 12 May" also
// shows that each argument lands in its own place.
const QString kDate = QStringLiteral("12 May");

// Form keys: '0' zero, '1' one, '2' two, 'f' few, 'm' many, 'x' other. A language with one text for every count
// lists only 'x'.
using Forms = std::map<char, const char*>;
using Call = QString (*)(const AppLocalizations&, int);

// The table fills these fields by position, so their order must match the rows. Placeholders stay
// in braces so that one entry serves several counts: "{count} debts" covers 0, 2 and 102.
struct PluralMember {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture. Methods with a second
    // argument get kName or kDate inside the lambda, which needs no capture because both are
    // namespace-scope constants.
    Call call;
    // A key used by the group's pattern must be present here or the test stops. A key that the
    // pattern does not use is never compared, so an extra entry goes unnoticed.
    Forms en, ckb, ar;
};

// The form each language must take for kCounts, one key per count, shared by every member of the group.
struct PluralGroup {
    const char* what;
    // Position i belongs to kCounts[i], so each pattern needs as many keys as there are counts. In
    // "x1xxxxxxxx" count 1 takes '1' and gives "1 debt", while count 0 takes 'x' and gives "0
    // debts".
    const char* en;
    // With "xxxxxxxxxx" count 1 takes the general text and still shows its number.
    const char* ckb;
    // The counts sit on the edges of the Arabic ranges. In "012ffmmxxx" 3 and 10 are the ends of
    // few, 11 and 99 the ends of many, and 100 to 102 fall to other, which shows that 101 is not
    // treated as one nor 102 as two. A leading 'x' means zero has no wording of its own, so
    // activeDebtsCount gives "0 دَين".
    const char* ar;
    // A member belongs to a group only if all three patterns fit it. chartDebtsCount differs from
    // reportDebtCount in the Kurdish pattern alone and for that has a group of its own.
    std::vector<PluralMember> members;
};

// Builds the expected text without using the catalog's own formatting. The literals are read as
// UTF-8 because they hold Kurdish and Arabic letters.
QString expectedText(const char* form, int count) {
    QString text = QString::fromUtf8(form);
    // The named placeholders go first: the expression below matches any word in braces and would
    // turn {name} and {date} into the count as well.
    text.replace(QStringLiteral("{name}"), kName).replace(QStringLiteral("{date}"), kDate);
    // Whatever placeholder is left, be it {count}, {days} or {triesLeft}, stands for the number. A
    // form without braces, such as "دَينان", passes unchanged. QString::number writes ASCII digits
    // without group separators, so the result matches a plain catalog, not one with shaped digits.
    return text.replace(QRegularExpression(QStringLiteral("\\{\\w+\\}")), QString::number(count));
}

// The English pattern is the same throughout; what varies is whether Kurdish has an entry for one
// and which Arabic forms exist. Where Arabic has no 'm' entry, the pattern has 'x' at 11 and 99,
// so deletingNotice must word 11 days like 100 days. A new message goes into a group whose three
// patterns fit it, with every form they name. It has to be added by hand, because the test reads
// this table and does not search the catalogs for plural messages.
const std::vector<PluralGroup> kGroups = {
    {"reportDebtCount, reportPaymentCount: Kurdish one and other, Arabic all six",
     "x1xxxxxxxx",
     "x1xxxxxxxx",
     "012ffmmxxx",
     {
         {"reportDebtCount",
          [](const AppLocalizations& c, int n) { return c.reportsTexts().reportDebtCount(n); },
          {{'1', "1 debt"}, {'x', "{count} debts"}},
          {{'1', "1 قەرز"}, {'x', "{count} قەرز"}},
          {{'0', "لا ديون"},
           {'1', "دَين واحد"},
           {'2', "دَينان"},
           {'f', "{count} ديون"},
           {'m', "{count} دَينًا"},
           {'x', "{count} دَين"}}},
         {"reportPaymentCount",
          [](const AppLocalizations& c, int n) { return c.reportsTexts().reportPaymentCount(n); },
          {{'1', "1 payment"}, {'x', "{count} payments"}},
          {{'1', "1 پارەدانەوە"}, {'x', "{count} پارەدانەوە"}},
          {{'0', "لا تسديدات"},
           {'1', "تسديد واحد"},
           {'2', "تسديدان"},
           {'f', "{count} تسديدات"},
           {'m', "{count} تسديدًا"},
           {'x', "{count} تسديد"}}},
     }},
    {"chartDebtsCount: plain in Kurdish, Arabic all six like the report counts",
     "x1xxxxxxxx",
     "xxxxxxxxxx",
     "012ffmmxxx",
     {
         {"chartDebtsCount",
          [](const AppLocalizations& c, int n) { return c.frameTexts().chartDebtsCount(n); },
          {{'1', "1 debt"}, {'x', "{count} debts"}},
          {{'x', "{count} قەرز"}},
          {{'0', "لا ديون"},
           {'1', "دَين واحد"},
           {'2', "دَينان"},
           {'f', "{count} ديون"},
           {'m', "{count} دَينًا"},
           {'x', "{count} دَين"}}},
     }},
    {"activeDebtsCount: Kurdish other only, Arabic without zero",
     "x1xxxxxxxx",
     "xxxxxxxxxx",
     "x12ffmmxxx",
     {
         {"activeDebtsCount",
          [](const AppLocalizations& c, int n) { return c.homeTexts().activeDebtsCount(n); },
          {{'1', "1 debt"}, {'x', "{count} debts"}},
          {{'x', "{count} قەرز"}},
          {{'1', "دَين واحد"}, {'2', "دَينان"}, {'f', "{count} ديون"}, {'m', "{count} دَينًا"}, {'x', "{count} دَين"}}},
     }},
    {"agoHours, agoMinutes",
     "x1xxxxxxxx",
     "xxxxxxxxxx",
     "x12ffmmxxx",
     {
         {"agoHours",
          [](const AppLocalizations& c, int n) { return c.homeTexts().agoHours(n); },
          {{'1', "1 hour ago"}, {'x', "{hours} hours ago"}},
          {{'x', "{hours} کاتژمێر لەمەوبەر"}},
          {{'1', "قبل ساعة"},
           {'2', "قبل ساعتين"},
           {'f', "قبل {hours} ساعات"},
           {'m', "قبل {hours} ساعة"},
           {'x', "قبل {hours} ساعة"}}},
         {"agoMinutes",
          [](const AppLocalizations& c, int n) { return c.homeTexts().agoMinutes(n); },
          {{'1', "1 min ago"}, {'x', "{minutes} min ago"}},
          {{'x', "{minutes} خولەک لەمەوبەر"}},
          {{'1', "قبل دقيقة"},
           {'2', "قبل دقيقتين"},
           {'f', "قبل {minutes} دقائق"},
           {'m', "قبل {minutes} دقيقة"},
           {'x', "قبل {minutes} دقيقة"}}},
     }},
    {"crAddPhotos, crRemovePhotos",
     "x1xxxxxxxx",
     "xxxxxxxxxx",
     "x12ffmmxxx",
     {
         {"crAddPhotos",
          [](const AppLocalizations& c, int n) { return c.wizardTexts().crAddPhotos(n); },
          {{'1', "Add 1 photo"}, {'x', "Add {count} photos"}},
          {{'x', "زیادکردنی {count} وێنە"}},
          {{'1', "إضافة صورة واحدة"},
           {'2', "إضافة صورتين"},
           {'f', "إضافة {count} صور"},
           {'m', "إضافة {count} صورة"},
           {'x', "إضافة {count} صورة"}}},
         {"crRemovePhotos",
          [](const AppLocalizations& c, int n) { return c.wizardTexts().crRemovePhotos(n); },
          {{'1', "Remove 1 photo"}, {'x', "Remove {count} photos"}},
          {{'x', "لابردنی {count} وێنە"}},
          {{'1', "إزالة صورة واحدة"},
           {'2', "إزالة صورتين"},
           {'f', "إزالة {count} صور"},
           {'m', "إزالة {count} صورة"},
           {'x', "إزالة {count} صورة"}}},
     }},
    {"dueInDays, overdueDays",
     "x1xxxxxxxx",
     "xxxxxxxxxx",
     "x12ffmmxxx",
     {
         {"dueInDays",
          [](const AppLocalizations& c, int n) { return c.homeTexts().dueInDays(n); },
          {{'1', "Due in 1 day"}, {'x', "Due in {days} days"}},
          {{'x', "{days} ڕۆژی ماوە"}},
          {{'1', "يستحق خلال يوم"},
           {'2', "يستحق خلال يومين"},
           {'f', "يستحق خلال {days} أيام"},
           {'m', "يستحق خلال {days} يومًا"},
           {'x', "يستحق خلال {days} يوم"}}},
         {"overdueDays",
          [](const AppLocalizations& c, int n) { return c.homeTexts().overdueDays(n); },
          {{'1', "Overdue 1 day"}, {'x', "Overdue {days} days"}},
          {{'x', "{days} ڕۆژ دواکەوتووە"}},
          {{'1', "متأخر يومًا واحدًا"},
           {'2', "متأخر يومين"},
           {'f', "متأخر {days} أيام"},
           {'m', "متأخر {days} يومًا"},
           {'x', "متأخر {days} يوم"}}},
     }},
    {"extendedTimes, installmentsCount, photosCountShort, waitingCount",
     "x1xxxxxxxx",
     "xxxxxxxxxx",
     "x12ffmmxxx",
     {
         {"extendedTimes",
          [](const AppLocalizations& c, int n) { return c.detailTexts().extendedTimes(n, kDate); },
          {{'1', "Extended once, originally due {date}"}, {'x', "Extended {count} times, originally due {date}"}},
          {{'x', "{count} جار درێژکراوەتەوە، سەرەتا لە {date} بوو"}},
          {{'1', "مُدِّد مرة واحدة، وكان في الأصل {date}"},
           {'2', "مُدِّد مرتين، وكان في الأصل {date}"},
           {'f', "مُدِّد {count} مرات، وكان في الأصل {date}"},
           {'m', "مُدِّد {count} مرة، وكان في الأصل {date}"},
           {'x', "مُدِّد {count} مرة، وكان في الأصل {date}"}}},
         {"installmentsCount",
          [](const AppLocalizations& c, int n) { return c.wizardTexts().installmentsCount(n); },
          {{'1', "1 installment"}, {'x', "{count} installments"}},
          {{'x', "{count} قیست"}},
          {{'1', "قسط واحد"}, {'2', "قسطان"}, {'f', "{count} أقساط"}, {'m', "{count} قسطًا"}, {'x', "{count} قسط"}}},
         {"photosCountShort",
          [](const AppLocalizations& c, int n) { return c.wizardTexts().photosCountShort(n); },
          {{'1', "1 photo"}, {'x', "{count} photos"}},
          {{'x', "{count} وێنە"}},
          {{'1', "صورة واحدة"}, {'2', "صورتان"}, {'f', "{count} صور"}, {'m', "{count} صورة"}, {'x', "{count} صورة"}}},
         {"waitingCount",
          [](const AppLocalizations& c, int n) { return c.homeTexts().waitingCount(n); },
          {{'1', "1 thing waiting for you"}, {'x', "{count} things waiting for you"}},
          {{'x', "{count} شت چاوەڕێی تۆن"}},
          {{'1', "أمر واحد بانتظارك"},
           {'2', "أمران بانتظارك"},
           {'f', "{count} أمور بانتظارك"},
           {'m', "{count} أمرًا بانتظارك"},
           {'x', "{count} أمر بانتظارك"}}},
     }},
    {"deletingNotice, deletionBanner: Arabic has no many form",
     "x1xxxxxxxx",
     "xxxxxxxxxx",
     "x12ffxxxxx",
     {
         {"deletingNotice",
          [](const AppLocalizations& c, int n) { return c.receiptsTexts().deletingNotice(n); },
          {{'1', "Deleting their account · 1 day left"}, {'x', "Deleting their account · {days} days left"}},
          {{'x', "بەنیازی سڕینەوەی هەژمارەکەیەتی · {days} ڕۆژ ماوە"}},
          {{'1', "ينوي حذف حسابه · متبقٍ يوم واحد"},
           {'2', "ينوي حذف حسابه · متبقٍ يومان"},
           {'f', "ينوي حذف حسابه · متبقٍ {days} أيام"},
           {'x', "ينوي حذف حسابه · متبقٍ {days} يومًا"}}},
         {"deletionBanner",
          [](const AppLocalizations& c, int n) { return c.profileTexts().deletionBanner(n); },
          {{'1', "Your account will be deleted in 1 day"}, {'x', "Your account will be deleted in {days} days"}},
          {{'x', "هەژمارەکەت لە {days} ڕۆژی تر دەسڕێتەوە"}},
          {{'1', "سيُحذف حسابك بعد يوم واحد"},
           {'2', "سيُحذف حسابك بعد يومين"},
           {'f', "سيُحذف حسابك بعد {days} أيام"},
           {'x', "سيُحذف حسابك بعد {days} يومًا"}}},
     }},
    {"pinWrong, reviewDeletingNote (by days), welcomeCardDaysLeft: Arabic has no many form",
     "x1xxxxxxxx",
     "xxxxxxxxxx",
     "x12ffxxxxx",
     {
         {"pinWrong",
          [](const AppLocalizations& c, int n) { return c.accountsTexts().pinWrong(n); },
          {{'1', "Wrong PIN. 1 try left."}, {'x', "Wrong PIN. {triesLeft} tries left."}},
          {{'x', "ژمارەکە هەڵەیە. {triesLeft} هەوڵت ماوە."}},
          {{'1', "الرقم خطأ. تبقّت محاولة واحدة."},
           {'2', "الرقم خطأ. تبقّت محاولتان."},
           {'f', "الرقم خطأ. تبقّت {triesLeft} محاولات."},
           {'x', "الرقم خطأ. تبقّت {triesLeft} محاولة."}}},
         {"reviewDeletingNote",
          [](const AppLocalizations& c, int n) { return c.wizardTexts().reviewDeletingNote(kName, n); },
          {{'1', "{name} is deleting their account (1 day left). You can still send this debt; settle it before then."},
           {'x',
            "{name} is deleting their account ({days} days left). You can still send this debt; settle it before "
            "then."}},
          {{'x',
            "{name} بەنیازی سڕینەوەی هەژمارەکەیەتی ({days} ڕۆژ ماوە). دەتوانیت ئەم قەرزە بنێریت، بەڵام پێش ئەو کاتە "
            "ڕێکی بخەن."}},
          {{'1', "ينوي {name} حذف حسابه (متبقٍ يوم واحد). يمكنك إرسال هذا الدَّين، لكن سوّياه قبل ذلك."},
           {'2', "ينوي {name} حذف حسابه (متبقٍ يومان). يمكنك إرسال هذا الدَّين، لكن سوّياه قبل ذلك."},
           {'f', "ينوي {name} حذف حسابه (متبقٍ {days} أيام). يمكنك إرسال هذا الدَّين، لكن سوّياه قبل ذلك."},
           {'x', "ينوي {name} حذف حسابه (متبقٍ {days} يومًا). يمكنك إرسال هذا الدَّين، لكن سوّياه قبل ذلك."}}},
         {"welcomeCardDaysLeft",
          [](const AppLocalizations& c, int n) { return c.profileTexts().welcomeCardDaysLeft(n); },
          {{'1', "Free period: 1 day left"}, {'x', "Free period: {days} days left"}},
          {{'x', "ماوەی بێبەرامبەر: {days} ڕۆژی ماوە"}},
          {{'1', "الفترة المجانية: بقي يوم واحد"},
           {'2', "الفترة المجانية: بقي يومان"},
           {'f', "الفترة المجانية: بقي {days} أيام"},
           {'x', "الفترة المجانية: بقي {days} يومًا"}}},
     }},
    {"waitingBadge: plain in Kurdish and Arabic",
     "x1xxxxxxxx",
     "xxxxxxxxxx",
     "xxxxxxxxxx",
     {
         {"waitingBadge",
          [](const AppLocalizations& c, int n) { return c.frameTexts().waitingBadge(n); },
          {{'1', "1 item waiting for you"}, {'x', "{count} items waiting for you"}},
          {{'x', "{count} شت چاوەڕێی تۆیە"}},
          {{'x', "بانتظارك: {count}"}}},
     }},
    {"welcomeSheetFree: Arabic one and other only",
     "x1xxxxxxxx",
     "xxxxxxxxxx",
     "x1xxxxxxxx",
     {
         {"welcomeSheetFree",
          [](const AppLocalizations& c, int n) { return c.profileTexts().welcomeSheetFree(n, kDate); },
          {{'1', "Everything is free for your first day, until {date}."},
           {'x', "Everything is free for your first {days} days, until {date}."}},
          {{'x', "بۆ {days} ڕۆژی یەکەم هەموو شتێک بێبەرامبەرە، تا {date}."}},
          {{'1', "كل شيء مجاني في يومك الأول، حتى {date}."}, {'x', "كل شيء مجاني في أول {days} يومًا، حتى {date}."}}},
     }},
};

}  // namespace

// For agoHours in Arabic, count 2 has key '2' in "x12ffmmxxx" and must give "قبل ساعتين", with no
// number in it; count 3 has key 'f' and must give "قبل 3 ساعات".
TEST(CatalogPlurals, EveryLanguageTakesTheFormOfItsPluralTable) {
    for (const PluralGroup& group : kGroups) {
        for (const PluralMember& member : group.members) {
            // Pairs each language code with the group's pattern and the member's map so that one
            // loop serves all three. The maps are pointers into kGroups, which outlives the loop.
            const std::pair<const char*, std::pair<const char*, const Forms*>> languages[] = {
                {"en", {group.en, &member.en}}, {"ckb", {group.ckb, &member.ckb}}, {"ar", {group.ar, &member.ar}}};
            for (const auto& language : languages) {
                const char* lang = language.first;
                const char* pattern = language.second.first;
                const Forms& forms = *language.second.second;
                auto catalog = lookupAppLocalizations(QString::fromLatin1(lang));
                // The loop is bound to kCounts, not to the pattern's length. A pattern one key
                // short yields its closing null character, which no map holds, so the check below
                // stops the test before anything past the end is read.
                for (size_t i = 0; i < std::size(kCounts); ++i) {
                    const auto form = forms.find(pattern[i]);
                    // Ends the whole test on a missing key, because the next statement reads
                    // through the iterator and end() must not be dereferenced.
                    ASSERT_NE(form, forms.end())
                        << group.what << ": " << member.name << " " << lang << " lacks form " << pattern[i];
                    // A mismatch is reported and the loops go on, so one run lists the wrong texts
                    // of several members and languages.
                    EXPECT_EQ(member.call(*catalog, kCounts[i]), expectedText(form->second, kCounts[i]))
                        << member.name << " " << lang << " count " << kCounts[i] << " (form " << pattern[i] << ")";
                }
            }
        }
    }
}
