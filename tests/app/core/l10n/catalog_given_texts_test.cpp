// Catalog texts against the Kurdish and Arabic wording the product fixes, and the rules the catalogs must keep.
#include "app/core/config/env.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_invitations_texts.h"
#include "app/core/l10n/generated/l10n_notifications_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Call = QString (*)(const AppLocalizations&);

// One expectation row: a catalog member, how to call it, and the text it must give in each of the
// two languages. The sample values appear twice, once inside the call and once in args, and the
// two must agree. For requestsBadge the call passes the number 3 and args holds the string "3";
// changing one without the other makes the row fail even though the catalog is right.
struct GivenText {
    // Printed in the failure message and used for nothing else. The lambda in call carries no name
    // at run time, so this string is what tells a reader which row broke; a misspelling here does
    // not fail the test.
    const char* member;
    // A plain function pointer, so the lambdas in the table must capture nothing; sample values
    // are written as literals inside them. The same pointer is run against both catalogs, which is
    // why it takes the catalog as its parameter.
    Call call;
    // Keys are written without braces, since filled() adds them. Empty for members that take no
    // parameters.
    std::map<QString, QString> args;  // placeholder -> the argument the call passes
    // Kurdish template as UTF-8 bytes with {placeholder} marks. It goes through filled() before
    // the comparison, so the marks themselves are not expected in the catalog's output.
    const char* ckb;
    // Arabic template, filled from the same args as the Kurdish one. The two may place the marks
    // in a different order, because they are matched by name and not by position.
    const char* ar;
};

// Builds the expected text from a template by swapping each {key} for its argument. "{index}" and
// "{count}" with 3 and 7 turn into "3" and "7" wherever they stand in the sentence. With no args
// the template comes back unchanged. A mark that has no entry in args stays in braces, so the
// comparison fails instead of passing by accident.
QString filled(const char* text, const std::map<QString, QString>& args) {
    // The source literals are UTF-8, so they are decoded explicitly; reading them as Latin-1 would
    // turn Kurdish and Arabic letters into unrelated characters.
    QString out = QString::fromUtf8(text);
    // QString::replace changes each occurrence, which editNeedsAccept relies on because its texts
    // use {name} twice. The args are applied one after another in key order, so an argument that
    // itself held "{name}" could be replaced again by a later step. Sample values must therefore
    // hold no braces.
    for (const auto& arg : args) out.replace(u'{' + arg.first + u'}', arg.second);
    return out;
}

// Matches the ten ASCII digits and nothing else: "12" gives true, while an Arabic-Indic digit such
// as U+0663 gives false, and so does an empty string. A false result therefore means "no 0 to 9",
// not "no numeral of any script".
bool hasAsciiDigit(const QString& s) { return s.contains(QRegularExpression(QStringLiteral("[0-9]"))); }

// A sample of each message list: parameterised members with sample arguments, plain ones, and those that read
// the same in every language.
const std::vector<GivenText> kGiven = {
    // requestsBadge, salaryDayValue, unfriendedToast, compactBillion, appName, updateRequiredBody, otpFieldLabel
    {"requestsBadge",
     [](const AppLocalizations& c) { return c.frameTexts().requestsBadge(3); },
     {{"count", "3"}},
     "{count} داوای نوێ",
     "طلبات جديدة: {count}"},
    {"salaryDayValue",
     [](const AppLocalizations& c) { return c.frameTexts().salaryDayValue(QStringLiteral("DAY")); },
     {{"day", "DAY"}},
     "ڕۆژی {day}ی هەر مانگێک",
     "يوم {day} من كل شهر"},
    {"unfriendedToast",
     [](const AppLocalizations& c) { return c.frameTexts().unfriendedToast(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "{name} لە هاوڕێیانت لابرا.",
     "تمت إزالة {name} من أصدقائك."},
    {"compactBillion",
     [](const AppLocalizations& c) { return c.frameTexts().compactBillion(QStringLiteral("NUMBER")); },
     {{"number", "NUMBER"}},
     "{number} ملیار",
     "{number} مليار"},
    {"appName", [](const AppLocalizations& c) { return c.frameTexts().appName(); }, {}, "کیڤۆرا", "كيفورا"},
    {"updateRequiredBody",
     [](const AppLocalizations& c) { return c.frameTexts().updateRequiredBody(); },
     {},
     "ئەم وەشانەی کیڤۆرا ئیتر کار ناکات. بۆ بەردەوامبوون وەشانی نوێ دابمەزرێنە. هەموو زانیارییەکانت وەک خۆیان "
     "دەمێننەوە.",
     "هذا الإصدار من كيفورا لم يعد يعمل. حدّثه للمتابعة. تبقى كل بياناتك كما هي."},
    {"otpFieldLabel",
     [](const AppLocalizations& c) { return c.frameTexts().otpFieldLabel(); },
     {},
     "کۆدی 6 ژمارەیی",
     "رمز من 6 أرقام"},
    // monthYear, owesYou, reportInstallmentOf, discountLine, periodLast12Months, reportShareCsvHint, reportSortOwedToMe
    {"monthYear",
     [](const AppLocalizations& c) { return c.reportsTexts().monthYear(QStringLiteral("MONTH"), 3); },
     {{"month", "MONTH"}, {"year", "3"}},
     "{month}ی {year}",
     "{month} {year}"},
    {"owesYou",
     [](const AppLocalizations& c) { return c.reportsTexts().owesYou(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "{name} قەرزداری تۆیە",
     "{name} مدين لك"},
    {"reportInstallmentOf",
     [](const AppLocalizations& c) { return c.reportsTexts().reportInstallmentOf(3, 7); },
     {{"index", "3"}, {"count", "7"}},
     "قیستی {index} لە {count}",
     "القسط {index} من {count}"},
    {"discountLine",
     [](const AppLocalizations& c) { return c.reportsTexts().discountLine(QStringLiteral("25,000 IQD")); },
     {{"amount", "25,000 IQD"}},
     "خاتر: {amount}",
     "خصم: {amount}"},
    {"periodLast12Months",
     [](const AppLocalizations& c) { return c.reportsTexts().periodLast12Months(); },
     {},
     "12 مانگی ڕابردوو",
     "آخر 12 شهرًا"},
    {"reportShareCsvHint",
     [](const AppLocalizations& c) { return c.reportsTexts().reportShareCsvHint(); },
     {},
     "بۆ Excel و خشتەکان",
     "لبرنامج Excel والجداول"},
    {"reportSortOwedToMe",
     [](const AppLocalizations& c) { return c.reportsTexts().reportSortOwedToMe(); },
     {},
     "زۆرترین قەرزیان لامە",
     "الأكثر دَينًا لي"},
    // accountTypeAdminNote, accountTypeRequestBody, pinDotsLabel, welcomeInvitedBody, biometricReason, onboardingBody3,
    // welcomeTitle
    {"accountTypeAdminNote",
     [](const AppLocalizations& c) { return c.accountsTexts().accountTypeAdminNote(QStringLiteral("NOTE")); },
     {{"note", "NOTE"}},
     "تێبینی: «{note}»",
     "ملاحظة: «{note}»"},
    {"accountTypeRequestBody",
     [](const AppLocalizations& c) { return c.accountsTexts().accountTypeRequestBody(QStringLiteral("TYPE")); },
     {{"type", "TYPE"}},
     "پێداچوونەوەی بۆ دەکرێت. تا ئەوکات هەژمارەکەت «{type}» دەمێنێت و هاوڕێکانت هیچ گۆڕانێک نابینن.",
     "ستتم مراجعة طلبك. حتى ذلك الحين يبقى حسابك «{type}» ولا يرى أصدقاؤك أي تغيير."},
    {"pinDotsLabel",
     [](const AppLocalizations& c) { return c.accountsTexts().pinDotsLabel(3, 7); },
     {{"entered", "3"}, {"length", "7"}},
     "{entered} ژمارە لە {length} نووسراوە",
     "تم إدخال {entered} من {length}"},
    {"welcomeInvitedBody",
     [](const AppLocalizations& c) { return c.accountsTexts().welcomeInvitedBody(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "{name} قەرزێکی لەگەڵ تۆ لە کیڤۆرا تۆمار کردووە. بچۆ ژوورەوە بۆ ئەوەی بیبینیت.",
     "سجّل {name} دينًا معك على كيفورا. سجّل الدخول لتراه."},
    {"biometricReason",
     [](const AppLocalizations& c) { return c.accountsTexts().biometricReason(); },
     {},
     "کیڤۆرا بکەرەوە",
     "افتح كيفورا"},
    {"onboardingBody3",
     [](const AppLocalizations& c) { return c.accountsTexts().onboardingBody3(); },
     {},
     "کیڤۆرا هەرگیز پارە ناگوازێتەوە. تەنها قەرزەکان دەنووسێت و لە کاتی خۆیدا بیرت دەخاتەوە.",
     "كيفورا لا يحوّل الأموال أبدًا. يكتب الديون فقط ويذكّرك في وقتها."},
    {"welcomeTitle",
     [](const AppLocalizations& c) { return c.accountsTexts().welcomeTitle(); },
     {},
     "حیسابی ڕوون، هاوڕێیەتیی بەردەوام",
     "حسابات واضحة، وصداقات تدوم"},
    // allocatedOf, crExtendCurrent, reviewDeletingTodayNote, stepReviewHint, actionDiscard, discardDebtTitle,
    // wizardNotOnKivora, stepOfShort, crTheyAskTo, amountTooHigh, editNeedsAccept
    {"allocatedOf",
     [](const AppLocalizations& c) {
         // Both parameters are strings, so the compiler would accept them in the wrong order. Two
         // different marker words make a swap visible: the result must have ALLOCATED before
         // TOTAL, as both templates do.
         return c.wizardTexts().allocatedOf(QStringLiteral("ALLOCATED"), QStringLiteral("TOTAL"));
     },
     {{"allocated", "ALLOCATED"}, {"total", "TOTAL"}},
     "{allocated} لە {total} دابەشکراوە",
     "وُزّع {allocated} من {total}"},
    {"crExtendCurrent",
     [](const AppLocalizations& c) { return c.wizardTexts().crExtendCurrent(QStringLiteral("12 May")); },
     {{"date", "12 May"}},
     "ئێستا لە {date}دا کاتی دانەوەیەتی. بەروارەکە تەنها درێژ دەکرێتەوە، بڕەکە ناگۆڕێت.",
     "يستحق حاليًا في {date}. يمكن تمديد التاريخ فقط، ولا يتغيّر المبلغ."},
    {"reviewDeletingTodayNote",
     [](const AppLocalizations& c) { return c.wizardTexts().reviewDeletingTodayNote(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "{name} هەژمارەکەی ئەمڕۆ دەسڕێتەوە. دەتوانیت ئەم قەرزە بنێریت، بەڵام لەوانەیە وەڵامی نەدرێتەوە.",
     "سيُحذف حساب {name} اليوم. يمكنك إرسال هذا الدَّين، لكن قد لا يردّ عليه."},
    {"stepReviewHint",
     [](const AppLocalizations& c) { return c.wizardTexts().stepReviewHint(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "{name} بەم شێوەیە دەیبینێت.",
     "هكذا سيراه {name}."},
    {"actionDiscard",
     [](const AppLocalizations& c) { return c.wizardTexts().actionDiscard(); },
     {},
     "داخستن (پشتگوێی بخە)",
     "تجاهل"},
    {"discardDebtTitle",
     [](const AppLocalizations& c) { return c.wizardTexts().discardDebtTitle(); },
     {},
     "قەرزەکە دابخەیت و پشتگوێی بخەیت؟",
     "هل تتجاهل هذا الدَّين؟"},
    {"wizardNotOnKivora",
     [](const AppLocalizations& c) { return c.wizardTexts().wizardNotOnKivora(); },
     {},
     "کەسێک کە لە کیڤۆرا نییە",
     "شخص ليس على كيفورا"},
    {"stepOfShort",
     [](const AppLocalizations& c) { return c.wizardTexts().stepOfShort(3, 7); },
     {{"step", "3"}, {"count", "7"}},
     "{step}/{count}",
     "{step}/{count}"},
    {"crTheyAskTo",
     [](const AppLocalizations& c) {
         // The template is the same in Kurdish and Arabic and has no words of its own, so this row
         // checks the order and the colon: the result must be "Sara: CHANGE" in both languages.
         return c.wizardTexts().crTheyAskTo(QStringLiteral("Sara"), QStringLiteral("CHANGE"));
     },
     {{"name", "Sara"}, {"change", "CHANGE"}},
     "{name}: {change}",
     "{name}: {change}"},
    {"amountTooHigh",
     [](const AppLocalizations& c) { return c.wizardTexts().amountTooHigh(QStringLiteral("MAX")); },
     {{"max", "MAX"}},
     "زۆرترین بڕ {max}ە",
     "الحد الأقصى {max}"},
    {"editNeedsAccept",
     [](const AppLocalizations& c) { return c.wizardTexts().editNeedsAccept(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "{name} هێشتا قبوڵی نەکردووە، بۆیە ڕاستەوخۆ دەگۆڕدرێت. {name} وەشانە نوێیەکە دەبینێت و قبوڵی دەکات.",
     "لم يقبله {name} بعد، لذا يتغيّر مباشرة. سيرى {name} النسخة الجديدة ويقبلها."},
    // getStartedProgress, planLendingUsage, youReceive, percentValue, currencyShortIqd, noDebtsBody, monthShort12,
    // monthShort1, timelineTitle
    {"getStartedProgress",
     [](const AppLocalizations& c) { return c.homeTexts().getStartedProgress(3, 7); },
     {{"done", "3"}, {"total", "7"}},
     "{done} لە {total} تەواو بوو",
     "اكتمل {done} من {total}"},
    {"planLendingUsage",
     [](const AppLocalizations& c) { return c.homeTexts().planLendingUsage(3, 7); },
     {{"used", "3"}, {"limit", "7"}},
     "قەرزدانی چالاک: {used} لە {limit}",
     "الإقراض النشط: {used} من {limit}"},
    {"youReceive",
     [](const AppLocalizations& c) { return c.homeTexts().youReceive(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "{name} دەیدات بە تۆ",
     "يدفع لك {name}"},
    {"percentValue",
     [](const AppLocalizations& c) { return c.homeTexts().percentValue(3); },
     {{"percent", "3"}},
     "{percent}٪",
     "{percent}٪"},
    {"currencyShortIqd",
     [](const AppLocalizations& c) { return c.homeTexts().currencyShortIqd(); },
     {},
     "دینار",
     "دينار"},
    {"noDebtsBody",
     [](const AppLocalizations& c) { return c.homeTexts().noDebtsBody(); },
     {},
     "قەرزێکی یەکجاری، قەرزێکی کراوە یان قیستێک لەگەڵ هاوڕێیەکت بنووسە. هەردووکتان هەمان شت دەبینن.",
     "سجّل قرضًا أو حسابًا مفتوحًا أو أقساطًا مع صديق. يرى كلاكما الشيء نفسه."},
    {"monthShort12",
     [](const AppLocalizations& c) { return c.homeTexts().monthShort12(); },
     {},
     "کانوونی 1",
     "كانون 1"},
    {"monthShort1", [](const AppLocalizations& c) { return c.homeTexts().monthShort1(); }, {}, "کانوونی 2", "كانون 2"},
    {"timelineTitle",
     [](const AppLocalizations& c) { return c.homeTexts().timelineTitle(); },
     {},
     "30 ڕۆژی داهاتوو",
     "الـ30 يومًا القادمة"},
    // blockTitle, friendAdded, shopAddHint, receiveHalf, deletingNoticeToday, customersSortBalance, planNameUnlimited,
    // planNameFree
    {"blockTitle",
     [](const AppLocalizations& c) { return c.receiptsTexts().blockTitle(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "{name} بلۆک دەکەیت؟",
     "حظر {name}؟"},
    {"friendAdded",
     [](const AppLocalizations& c) { return c.receiptsTexts().friendAdded(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "ئێستا لەگەڵ {name} هاوڕێن.",
     "أصبحت أنت و{name} صديقين."},
    {"shopAddHint",
     [](const AppLocalizations& c) { return c.receiptsTexts().shopAddHint(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "{name} قبوڵی دەکات، پاشان دەچێتە سەر حیسابەکەی.",
     "يقبله {name}، ثم يُضاف إلى حسابه."},
    {"receiveHalf",
     [](const AppLocalizations& c) { return c.receiptsTexts().receiveHalf(QStringLiteral("25,000 IQD")); },
     {{"amount", "25,000 IQD"}},
     "نیوە · {amount}",
     "النصف · {amount}"},
    {"deletingNoticeToday",
     [](const AppLocalizations& c) { return c.receiptsTexts().deletingNoticeToday(); },
     {},
     "بەنیازی سڕینەوەی هەژمارەکەیەتی · ئەمڕۆ",
     "ينوي حذف حسابه · اليوم"},
    {"customersSortBalance",
     [](const AppLocalizations& c) { return c.receiptsTexts().customersSortBalance(); },
     {},
     "زۆرترین قەرز",
     "الأعلى دَينًا"},
    {"planNameUnlimited",
     [](const AppLocalizations& c) { return c.receiptsTexts().planNameUnlimited(); },
     {},
     "بێسنوور",
     "غير المحدودة"},
    {"planNameFree",
     [](const AppLocalizations& c) { return c.receiptsTexts().planNameFree(); },
     {},
     "بێبەرامبەر",
     "المجانية"},
    // entryTheyAskedDiscount, instCoveredItem, recordedByName, waitingForConfirm, readOnlyArchivedBody,
    // readOnlySettledBody, copyReference
    {"entryTheyAskedDiscount",
     [](const AppLocalizations& c) { return c.detailTexts().entryTheyAskedDiscount(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "{name} داوای خاتر دەکات",
     "يطلب {name} خصمًا"},
    {"instCoveredItem",
     [](const AppLocalizations& c) {
         // Amount and date go in as finished strings, and the expected text holds them untouched.
         // The row therefore fails if the catalog reformats what it is given, for example by
         // dropping the comma in "25,000 IQD".
         return c.detailTexts().instCoveredItem(QStringLiteral("25,000 IQD"), QStringLiteral("12 May"));
     },
     {{"amount", "25,000 IQD"}, {"date", "12 May"}},
     "{amount} لە {date}",
     "{amount} في {date}"},
    {"recordedByName",
     [](const AppLocalizations& c) { return c.detailTexts().recordedByName(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "{name} تۆماری کرد",
     "سجّله {name}"},
    {"waitingForConfirm",
     [](const AppLocalizations& c) { return c.detailTexts().waitingForConfirm(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "چاوەڕێی قبوڵکردنی {name}",
     "بانتظار قبول {name}"},
    {"readOnlyArchivedBody",
     [](const AppLocalizations& c) { return c.detailTexts().readOnlyArchivedBody(); },
     {},
     "ئەم قەرزە لە ئەرشیفدایە. بۆ تۆمارکردنی پارەدانەوە یان گواستنەوەی، لە ⋯ بیگەڕێنەوە.",
     "هذا الدَّين في الأرشيف. لتسجيل تسديد أو نقله، أعده من ⋯."},
    {"readOnlySettledBody",
     [](const AppLocalizations& c) { return c.detailTexts().readOnlySettledBody(); },
     {},
     "هەموو پارەکە دراوەتەوە. قەرزەکە بۆ بینین دەمێنێتەوە.",
     "سُدِّد المبلغ كاملًا. يبقى الدَّين للعرض."},
    {"copyReference",
     [](const AppLocalizations& c) { return c.detailTexts().copyReference(); },
     {},
     "کۆپیکردنی ژمارەی قەرز",
     "نسخ رقم الدَّين"},
    // clockTime, markAllReadConfirmBody, timeHoursAgo, timeMinutesAgo, notifActionFailedBody, timePm, notifEmptyTitle
    {"clockTime",
     [](const AppLocalizations& c) {
         // The period is a marker here and not a real morning or evening word, so the row covers
         // the joining alone: "TIME PERIOD" in both languages. The wording of timePm has its own
         // row further down.
         return c.notificationsTexts().clockTime(QStringLiteral("TIME"), QStringLiteral("PERIOD"));
     },
     {{"time", "TIME"}, {"period", "PERIOD"}},
     "{time} {period}",
     "{time} {period}"},
    {"markAllReadConfirmBody",
     [](const AppLocalizations& c) { return c.notificationsTexts().markAllReadConfirmBody(3); },
     {{"count", "3"}},
     "{count} ئاگادارکردنەوەی نەخوێندراو وەک خوێندراو نیشان دەدرێن.",
     "سيتم تعليم {count} إشعارًا غير مقروء كمقروء."},
    {"timeHoursAgo",
     [](const AppLocalizations& c) { return c.notificationsTexts().timeHoursAgo(3); },
     {{"hours", "3"}},
     "{hours} کاتژمێر لەمەوبەر",
     "قبل {hours} س"},
    {"timeMinutesAgo",
     [](const AppLocalizations& c) { return c.notificationsTexts().timeMinutesAgo(3); },
     {{"minutes", "3"}},
     "{minutes} خولەک لەمەوبەر",
     "قبل {minutes} د"},
    {"notifActionFailedBody",
     [](const AppLocalizations& c) { return c.notificationsTexts().notifActionFailedBody(); },
     {},
     "دایبگرە بۆ ئەوەی لە کیڤۆرا بیکەیتەوە.",
     "اضغط لفتحه في كيفورا."},
    {"timePm", [](const AppLocalizations& c) { return c.notificationsTexts().timePm(); }, {}, "د.ن", "م"},
    {"notifEmptyTitle",
     [](const AppLocalizations& c) { return c.notificationsTexts().notifEmptyTitle(); },
     {},
     "هەموو شتێکت بینیوە",
     "لا جديد لديك"},
    // acceptLoanBody, cancelDebtBody, entryNeedsConfirmation, resultYouOwe, autoAcceptOnBody, amountInvalid,
    // failCloseBalance
    {"acceptLoanBody",
     [](const AppLocalizations& c) { return c.entriesTexts().acceptLoanBody(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "بە قبوڵکردن، دەڵێیت کە ئەم بڕەت لە {name} وەرگرتووە.",
     "بالقبول، تُقرّ بأنك استلمت هذا المبلغ من {name}."},
    {"cancelDebtBody",
     [](const AppLocalizations& c) { return c.entriesTexts().cancelDebtBody(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "{name} ئیتر ناتوانێت قبوڵی بکات.",
     "لن يتمكن {name} من قبوله بعد الآن."},
    {"entryNeedsConfirmation",
     [](const AppLocalizations& c) { return c.entriesTexts().entryNeedsConfirmation(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "{name} دەبێت قبوڵی بکات پێش ئەوەی حیساب بکرێت.",
     "يجب أن يقبله {name} قبل أن يُحتسب."},
    {"resultYouOwe",
     [](const AppLocalizations& c) {
         // The call takes the name first and the amount second, but the Kurdish sentence puts the
         // amount before the name while the Arabic one puts the name before the amount. Both come
         // out right because the marks are filled by name; a catalog that filled them by position
         // would fail in one of the two languages.
         return c.entriesTexts().resultYouOwe(QStringLiteral("Sara"), QStringLiteral("25,000 IQD"));
     },
     {{"name", "Sara"}, {"amount", "25,000 IQD"}},
     "تۆ {amount} قەرزداری {name} دەبیت",
     "ستكون مدينًا لـ{name} بـ{amount}"},
    {"autoAcceptOnBody",
     [](const AppLocalizations& c) { return c.entriesTexts().autoAcceptOnBody(); },
     {},
     "ئەوەی لایەنی بەرامبەر وەک «دام» تۆماری دەکات یەکسەر لە قەرزەکەتدا حیساب دەکرێت و ئاگادار دەکرێیتەوە. هەر کاتێک "
     "دەتوانیت بیکوژێنیتەوە.",
     "ما يسجّله الطرف الآخر بأنه «أعطيت» يُحتسب فورًا في دينك وتصلك إشعارات به. يمكنك إيقافه متى شئت."},
    {"amountInvalid",
     [](const AppLocalizations& c) { return c.entriesTexts().amountInvalid(); },
     {},
     "بڕێکی دروست بنووسە",
     "أدخل مبلغًا صحيحًا"},
    {"failCloseBalance",
     [](const AppLocalizations& c) { return c.entriesTexts().failCloseBalance(); },
     {},
     "هێشتا پارە ماوە، بۆیە ناتوانرێت دابخرێت.",
     "ما زال هناك مبلغ متبقٍ، فلا يمكن الإغلاق."},
    // codeSentSms, devicesLastUsed, welcomeCardAfterLimited, aboutVersionBuild, aboutApp, setPasswordHint,
    // changePasswordHint
    {"codeSentSms",
     [](const AppLocalizations& c) { return c.profileTexts().codeSentSms(QStringLiteral("PHONE")); },
     {{"phone", "PHONE"}},
     "کۆدێکمان بە SMS بۆ {phone} نارد.",
     "أرسلنا رمزًا برسالة SMS إلى {phone}."},
    {"devicesLastUsed",
     [](const AppLocalizations& c) { return c.profileTexts().devicesLastUsed(QStringLiteral("12 May")); },
     {{"date", "12 May"}},
     "دوایین بەکارهێنان: {date}",
     "آخر استخدام: {date}"},
    {"welcomeCardAfterLimited",
     [](const AppLocalizations& c) { return c.profileTexts().welcomeCardAfterLimited(3); },
     {{"limit", "3"}},
     "دواتر: تا {limit} قەرزدانی چالاک، وەرگرتنی قەرز هەمیشە بێبەرامبەر",
     "بعدها: الإقراض النشط حتى {limit}، والاقتراض مجاني دائمًا"},
    {"aboutVersionBuild",
     [](const AppLocalizations& c) {
         // The parentheses belong to the catalog text and not to the argument: "BUILD" goes in
         // bare and must come out as "(BUILD)" after VERSION.
         return c.profileTexts().aboutVersionBuild(QStringLiteral("VERSION"), QStringLiteral("BUILD"));
     },
     {{"version", "VERSION"}, {"build", "BUILD"}},
     "وەشانی {version} ({build})",
     "الإصدار {version} ({build})"},
    {"aboutApp",
     [](const AppLocalizations& c) { return c.profileTexts().aboutApp(); },
     {},
     "دەربارەی کیڤۆرا",
     "حول كيفورا"},
    {"setPasswordHint",
     [](const AppLocalizations& c) { return c.profileTexts().setPasswordHint(); },
     {},
     "هەژمارەکەت بە Google دروستکراوە. وشەیەکی نهێنی دابنێ بۆ ئەوەی بە ئیمەیڵ یان ژمارە مۆبایلیش بچیتە ژوورەوە.",
     "أُنشئ حسابك عبر Google. عيّن كلمة مرور لتتمكّن من الدخول بالبريد الإلكتروني أو رقم الهاتف أيضًا."},
    {"changePasswordHint",
     [](const AppLocalizations& c) { return c.profileTexts().changePasswordHint(); },
     {},
     "لە ئامێرەکانی تر دەچیتە دەرەوە، بەڵام لێرە دەمێنیتەوە.",
     "سيتم تسجيل خروجك من أجهزتك الأخرى، وتبقى مسجّلًا هنا."},
    // claimBody, inviteLinkWorksUntil, invitePreviously, qrShareText, inviteCodeInvalid, claimTitle, actionSkip
    {"claimBody",
     [](const AppLocalizations& c) { return c.invitationsTexts().claimBody(QStringLiteral("Sara")); },
     {{"name", "Sara"}},
     "{name} قەرزێکی لەگەڵ تۆ تۆمار کردووە. دەچێتە «چاوەڕێی تۆن» و تا قبوڵی نەکەیت هیچ حیساب ناکرێت.",
     "سجّل {name} دينًا معك. سيذهب إلى «بانتظارك»، ولا يُحتسب شيء حتى تقبله."},
    {"inviteLinkWorksUntil",
     [](const AppLocalizations& c) { return c.invitationsTexts().inviteLinkWorksUntil(QStringLiteral("12 May")); },
     {{"date", "12 May"}},
     "بەستەرەکە تا {date} کار دەکات",
     "الرابط صالح حتى {date}"},
    {"invitePreviously",
     [](const AppLocalizations& c) { return c.invitationsTexts().invitePreviously(QStringLiteral("PREVIOUSNAME")); },
     {{"previousName", "PREVIOUSNAME"}},
     "پێشتر: {previousName}",
     "سابقًا: {previousName}"},
    {"qrShareText",
     [](const AppLocalizations& c) { return c.invitationsTexts().qrShareText(QStringLiteral("USERNAME")); },
     {{"username", "USERNAME"}},
     "لە کیڤۆرا زیادم بکە: @{username}",
     "أضفني على كيفورا: @{username}"},
    {"inviteCodeInvalid",
     [](const AppLocalizations& c) { return c.invitationsTexts().inviteCodeInvalid(); },
     {},
     "ئەمە کۆدی بانگهێشتی کیڤۆرا نییە.",
     "هذا ليس رمز دعوة من كيفورا."},
    {"claimTitle",
     [](const AppLocalizations& c) { return c.invitationsTexts().claimTitle(); },
     {},
     "ئەم قەرزە بە هەژمارەکەتەوە ببەستیتەوە؟",
     "ربط هذا الدين بحسابك؟"},
    {"actionSkip", [](const AppLocalizations& c) { return c.invitationsTexts().actionSkip(); }, {}, "تێپەڕاندن", "تخطٍّ"},
};

}  // namespace

// Runs each row of kGiven against the Kurdish and the Arabic catalog and compares the result,
// character for character, with the filled template. Punctuation, spacing and diacritics count as
// much as words. To cover another member, add a row to the table; nothing in this test needs to
// change.
TEST(CatalogTexts, KurdishAndArabicReadAsGiven) {
    // Each catalog is looked up once and held for the whole loop, since the rows borrow it by
    // reference.
    auto ckb = lookupAppLocalizations(u"ckb");
    auto ar = lookupAppLocalizations(u"ar");
    for (const GivenText& row : kGiven) {
        // EXPECT and not ASSERT, so a mismatch is recorded and the loop goes on; one run lists the
        // wrong texts of the whole table. The member name and language are appended because the
        // expression printed by the macro is the same for each row.
        EXPECT_EQ(row.call(*ckb), filled(row.ckb, row.args)) << row.member << " ckb";
        // Checked separately from the Kurdish text, so a row with both languages wrong reports two
        // failures, told apart by the suffix.
        EXPECT_EQ(row.call(*ar), filled(row.ar, row.args)) << row.member << " ar";
    }
}

// Covers members whose text must not change with the language. English is read first and serves as
// the reference; Kurdish and Arabic are then compared with that result and not with the table. A
// table text, where there is one, also pins the exact wording.
TEST(CatalogTexts, SomeMembersReadTheSameInEveryLanguage) {
    // Pairs instead of GivenText rows, because one text serves all three languages and these
    // members take no arguments. A null text means the wording is left open and only agreement
    // between the languages is checked.
    const std::vector<std::pair<Call, const char*>> same = {
        {[](const AppLocalizations& c) { return c.frameTexts().languageNameCkb(); }, "کوردی (سۆرانی)"},
        {[](const AppLocalizations& c) { return c.frameTexts().languageNameAr(); }, "العربية"},
        {[](const AppLocalizations& c) { return c.frameTexts().languageNameEn(); }, "English"},
        {[](const AppLocalizations& c) { return c.receiptsTexts().pdfA4(); }, "A4"},
        {[](const AppLocalizations& c) { return c.profileTexts().appleRow(); }, "Apple"},
        {[](const AppLocalizations& c) { return c.profileTexts().googleRow(); }, "Google"},
        {[](const AppLocalizations& c) { return c.profileTexts().platformAndroid(); }, "Android"},
        {[](const AppLocalizations& c) { return c.profileTexts().platformIos(); }, "iPhone"},
        {[](const AppLocalizations& c) { return c.invitationsTexts().navQr(); }, "QR"},
        {[](const AppLocalizations& c) { return c.invitationsTexts().surveyFriendHint(); }, "nerin"},
        // The survey's network names are the same everywhere; their exact spelling is ours.
        {[](const AppLocalizations& c) { return c.frameTexts().surveyFacebook(); }, nullptr},
        {[](const AppLocalizations& c) { return c.frameTexts().surveyInstagram(); }, nullptr},
        {[](const AppLocalizations& c) { return c.frameTexts().surveyTiktok(); }, nullptr},
    };
    // Kept outside the loop because it is the reference for each row, while the other two catalogs
    // are looked up where they are used.
    auto en = lookupAppLocalizations(u"en");
    // Loops by index because the rows carry no member name; the index is what the failure message
    // shows. It counts from zero, so "row 3" is pdfA4 and "row 10" is surveyFacebook. Inserting a
    // row in the middle shifts the numbers after it.
    for (size_t i = 0; i < same.size(); ++i) {
        // Stored once so that the wording check and both language checks compare against the same
        // string.
        const QString english = same[i].first(*en);
        // The null check is needed: QString::fromUtf8(nullptr) gives a null string, which compares
        // equal to an empty one, so without the check the rows with open wording would be required
        // to have no text.
        if (same[i].second) EXPECT_EQ(english, QString::fromUtf8(same[i].second)) << "row " << i;
        // The catalog is looked up inside the expression and used at once. The call returns its
        // QString by value, so the comparison does not need the catalog afterwards. For row 8 this
        // means "QR" from English must equal the Kurdish text and then the Arabic one.
        for (const char* lang : {"ckb", "ar"})
            EXPECT_EQ(same[i].first(*lookupAppLocalizations(QString::fromLatin1(lang))), english)
                << "row " << i << " " << lang;
    }
}

// Guards against merging two members because their English is identical. In each pair the English
// texts must match, and the Kurdish ones must equal two different strings from the table: "Share"
// is one word in English but two in Kurdish, depending on the member. Arabic is not checked here.
TEST(CatalogRules, MembersSharingAnEnglishTextKeepTheirOwnKurdishText) {
    // Local to this test, since no other one compares two members with each other.
    struct Pair {
        // The two members that share one English text. They may come from different groups, as
        // with devicesRemove in the profile texts and signOut in the frame texts.
        Call a, b;
        // Expected from both members, and also used as the label of the pair when a Kurdish check
        // fails.
        const char* english;
        // Kurdish text of the first member. It must differ from ckbB, because the test compares
        // each side with its own string and makes no direct check that the two are unequal; equal
        // entries would let a merged text pass.
        const char* ckbA;
        const char* ckbB;
    };
    // The order inside a pair matters: the first Kurdish string belongs to the first member.
    // Swapping the two lambdas alone keeps the English checks passing and breaks both Kurdish
    // ones.
    const std::vector<Pair> pairs = {
        {[](const AppLocalizations& c) { return c.homeTexts().summarySettled(); },
         [](const AppLocalizations& c) { return c.homeTexts().allSquare(); }, "You're all square", "حیسابەکانت یەکسانن",
         "یەکسانن، کەس قەرزدار نییە"},
        {[](const AppLocalizations& c) { return c.receiptsTexts().pdfShare(); },
         [](const AppLocalizations& c) { return c.receiptsTexts().celebrateShare(); }, "Share", "ناردن", "بڵاوکردنەوە"},
        {[](const AppLocalizations& c) { return c.profileTexts().devicesRemove(); },
         [](const AppLocalizations& c) { return c.frameTexts().signOut(); }, "Sign out", "دەرکردن", "چوونەدەرەوە"},
        {[](const AppLocalizations& c) { return c.invitationsTexts().qrSave(); },
         [](const AppLocalizations& c) { return c.profileTexts().actionSave(); }, "Save", "پاشەکەوت", "پاشەکەوتکردن"},
    };
    // English is needed as well as Kurdish, because a pair belongs here just as long as its
    // English texts are the same.
    auto en = lookupAppLocalizations(u"en");
    auto ckb = lookupAppLocalizations(u"ckb");
    for (const Pair& p : pairs) {
        // Both members are compared with one literal, which also proves them equal to each other.
        // If the English of one member is reworded, this fails and shows that the pair no longer
        // fits the table.
        EXPECT_EQ(p.a(*en), QString::fromUtf8(p.english));
        EXPECT_EQ(p.b(*en), QString::fromUtf8(p.english));
        // The shared English text is enough to find the pair in the table; which member went wrong
        // shows from the expression the macro prints, p.a or p.b.
        EXPECT_EQ(p.a(*ckb), QString::fromUtf8(p.ckbA)) << p.english;
        EXPECT_EQ(p.b(*ckb), QString::fromUtf8(p.ckbB)) << p.english;
    }
    // One text shared on purpose: the receipt's settled line reads like the home screen's.
    EXPECT_EQ(ckb->receiptsTexts().directionSettledUp(), ckb->homeTexts().allSquare());
}

// The listed members write their number as a digit in English and as a word in Kurdish and Arabic.
// The test checks both directions, so an English text that loses its digit fails just like a
// Kurdish or Arabic text that gains one.
TEST(CatalogRules, NumbersSpelledAsWordsHoldNoDigitInKurdishOrArabic) {
    // The name comes first for the failure message, and the call follows. The texts themselves are
    // not listed, because this rule concerns digits and not wording.
    const std::vector<std::pair<const char*, Call>> words = {
        {"amountMustBePositive", [](const AppLocalizations& c) { return c.wizardTexts().amountMustBePositive(); }},
        {"downPaymentHelp", [](const AppLocalizations& c) { return c.wizardTexts().downPaymentHelp(); }},
        {"freqBiweekly", [](const AppLocalizations& c) { return c.wizardTexts().freqBiweekly(); }},
        {"inOneWeek", [](const AppLocalizations& c) { return c.wizardTexts().inOneWeek(); }},
        {"inOneMonth", [](const AppLocalizations& c) { return c.wizardTexts().inOneMonth(); }},
        {"plusOneWeek", [](const AppLocalizations& c) { return c.wizardTexts().plusOneWeek(); }},
        {"plusOneMonth", [](const AppLocalizations& c) { return c.wizardTexts().plusOneMonth(); }},
    };
    // English is in the same loop as the others, so one table and one check serve all three, with
    // the expected answer depending on the language.
    for (const char* lang : {"en", "ckb", "ar"}) {
        auto c = lookupAppLocalizations(QString::fromLatin1(lang));
        // Wrapped in QByteArray so that the characters are compared; lang == "en" on two char
        // pointers would compare addresses.
        const bool english = QByteArray(lang) == "en";
        // The expected value is the flag itself. For freqBiweekly, English must give true == true,
        // while Kurdish and Arabic must give false == false. A plain EXPECT_FALSE would suit the
        // last two but reject the English text.
        for (const auto& word : words) EXPECT_EQ(hasAsciiDigit(word.second(*c)), english) << word.first << " " << lang;
        // The one member of the group that keeps its digit everywhere.
        EXPECT_TRUE(c->wizardTexts().inThreeMonths().contains(u'3')) << lang;
    }
}

// Checks that the web host from Env really reaches the texts that quote it, in each of the three
// languages, and that planReadOnly has a text in each of them. The host is read from Env and not
// written out, so the test holds for whatever host the build is set up with.
TEST(CatalogRules, BuildTimeValuesAndMendedTexts) {
    // Must come first and must stop the test: QString::contains() is true for an empty search
    // string, so with an empty host the shareClearedText check below would pass whatever the text
    // says.
    ASSERT_FALSE(Env::webHost().isEmpty());
    for (const char* lang : {"en", "ckb", "ar"}) {
        auto c = lookupAppLocalizations(QString::fromLatin1(lang));
        EXPECT_TRUE(c->receiptsTexts().shareClearedText().contains(Env::webHost())) << lang;
        // U+2069 is the Unicode mark that ends a directional isolate, a run of text shielded from
        // the direction of its surroundings. The text must have it between the host and the path,
        // so searching for the host joined straight to "/account/delete" would not match. An edit
        // that drops the mark, which is invisible in most editors, fails here in English too.
        EXPECT_TRUE(c->profileTexts().faqDeleteAccountA().contains(Env::webHost() + QChar(0x2069) +
                                                                   QStringLiteral("/account/delete")))
            << lang;
        // Looks at the whole answer, whereas the check above is satisfied by one correct host and
        // path anywhere in it. A dollar sign left elsewhere in the text would otherwise go
        // unnoticed.
        EXPECT_FALSE(c->profileTexts().faqDeleteAccountA().contains(u'$')) << lang;
        // Kurdish and Arabic are only required to have some text here; the exact wording is pinned
        // for English alone, after the loop.
        EXPECT_FALSE(c->homeTexts().planReadOnly().isEmpty()) << lang;
    }
    // Outside the loop because it applies to one language. Rewording this English text means
    // changing the literal here as well.
    EXPECT_EQ(lookupAppLocalizations(u"en")->homeTexts().planReadOnly(),
              QStringLiteral("Your plan has ended. Your account is view only."));
}
