// Catalog texts against the Kurdish and Arabic wording the product fixes, and the rules the catalogs must keep.
#include "app/core/config/env.h"
#include "app/core/l10n/app_localizations_lookup.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Call = QString (*)(const AppLocalizations&);

struct GivenText {
    const char* member;
    Call call;
    std::map<QString, QString> args;  // placeholder -> the argument the call passes
    const char* ckb;
    const char* ar;
};

QString filled(const char* text, const std::map<QString, QString>& args) {
    QString out = QString::fromUtf8(text);
    for (const auto& arg : args)
        out.replace(u'{' + arg.first + u'}', arg.second);
    return out;
}

bool hasAsciiDigit(const QString& s) { return s.contains(QRegularExpression(QStringLiteral("[0-9]"))); }

// A sample of each message list: parameterised members with sample arguments, plain ones, and those that read
// the same in every language.
const std::vector<GivenText> kGiven = {
    // requestsBadge, salaryDayValue, unfriendedToast, compactBillion, appName, updateRequiredBody, otpFieldLabel
    {"requestsBadge", [](const AppLocalizations& c) { return c.requestsBadge(3); }, {{"count", "3"}},
     "{count} داوای نوێ",
     "طلبات جديدة: {count}"},
    {"salaryDayValue", [](const AppLocalizations& c) { return c.salaryDayValue(QStringLiteral("DAY")); }, {{"day", "DAY"}},
     "ڕۆژی {day}ی هەر مانگێک",
     "يوم {day} من كل شهر"},
    {"unfriendedToast", [](const AppLocalizations& c) { return c.unfriendedToast(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "{name} لە هاوڕێیانت لابرا.",
     "تمت إزالة {name} من أصدقائك."},
    {"compactBillion", [](const AppLocalizations& c) { return c.compactBillion(QStringLiteral("NUMBER")); }, {{"number", "NUMBER"}},
     "{number} ملیار",
     "{number} مليار"},
    {"appName", [](const AppLocalizations& c) { return c.appName(); }, {},
     "کیڤۆرا",
     "كيفورا"},
    {"updateRequiredBody", [](const AppLocalizations& c) { return c.updateRequiredBody(); }, {},
     "ئەم وەشانەی کیڤۆرا ئیتر کار ناکات. بۆ بەردەوامبوون وەشانی نوێ دابمەزرێنە. هەموو زانیارییەکانت وەک خۆیان دەمێننەوە.",
     "هذا الإصدار من كيفورا لم يعد يعمل. حدّثه للمتابعة. تبقى كل بياناتك كما هي."},
    {"otpFieldLabel", [](const AppLocalizations& c) { return c.otpFieldLabel(); }, {},
     "کۆدی 6 ژمارەیی",
     "رمز من 6 أرقام"},
    // monthYear, owesYou, reportInstallmentOf, discountLine, periodLast12Months, reportShareCsvHint, reportSortOwedToMe
    {"monthYear", [](const AppLocalizations& c) { return c.monthYear(QStringLiteral("MONTH"), 3); }, {{"month", "MONTH"}, {"year", "3"}},
     "{month}ی {year}",
     "{month} {year}"},
    {"owesYou", [](const AppLocalizations& c) { return c.owesYou(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "{name} قەرزداری تۆیە",
     "{name} مدين لك"},
    {"reportInstallmentOf", [](const AppLocalizations& c) { return c.reportInstallmentOf(3, 7); }, {{"index", "3"}, {"count", "7"}},
     "قیستی {index} لە {count}",
     "القسط {index} من {count}"},
    {"discountLine", [](const AppLocalizations& c) { return c.discountLine(QStringLiteral("25,000 IQD")); }, {{"amount", "25,000 IQD"}},
     "خاتر: {amount}",
     "خصم: {amount}"},
    {"periodLast12Months", [](const AppLocalizations& c) { return c.periodLast12Months(); }, {},
     "12 مانگی ڕابردوو",
     "آخر 12 شهرًا"},
    {"reportShareCsvHint", [](const AppLocalizations& c) { return c.reportShareCsvHint(); }, {},
     "بۆ Excel و خشتەکان",
     "لبرنامج Excel والجداول"},
    {"reportSortOwedToMe", [](const AppLocalizations& c) { return c.reportSortOwedToMe(); }, {},
     "زۆرترین قەرزیان لامە",
     "الأكثر دَينًا لي"},
    // accountTypeAdminNote, accountTypeRequestBody, pinDotsLabel, welcomeInvitedBody, biometricReason, onboardingBody3, welcomeTitle
    {"accountTypeAdminNote", [](const AppLocalizations& c) { return c.accountTypeAdminNote(QStringLiteral("NOTE")); }, {{"note", "NOTE"}},
     "تێبینی: «{note}»",
     "ملاحظة: «{note}»"},
    {"accountTypeRequestBody", [](const AppLocalizations& c) { return c.accountTypeRequestBody(QStringLiteral("TYPE")); }, {{"type", "TYPE"}},
     "پێداچوونەوەی بۆ دەکرێت. تا ئەوکات هەژمارەکەت «{type}» دەمێنێت و هاوڕێکانت هیچ گۆڕانێک نابینن.",
     "ستتم مراجعة طلبك. حتى ذلك الحين يبقى حسابك «{type}» ولا يرى أصدقاؤك أي تغيير."},
    {"pinDotsLabel", [](const AppLocalizations& c) { return c.pinDotsLabel(3, 7); }, {{"entered", "3"}, {"length", "7"}},
     "{entered} ژمارە لە {length} نووسراوە",
     "تم إدخال {entered} من {length}"},
    {"welcomeInvitedBody", [](const AppLocalizations& c) { return c.welcomeInvitedBody(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "{name} قەرزێکی لەگەڵ تۆ لە کیڤۆرا تۆمار کردووە. بچۆ ژوورەوە بۆ ئەوەی بیبینیت.",
     "سجّل {name} دينًا معك على كيفورا. سجّل الدخول لتراه."},
    {"biometricReason", [](const AppLocalizations& c) { return c.biometricReason(); }, {},
     "کیڤۆرا بکەرەوە",
     "افتح كيفورا"},
    {"onboardingBody3", [](const AppLocalizations& c) { return c.onboardingBody3(); }, {},
     "کیڤۆرا هەرگیز پارە ناگوازێتەوە. تەنها قەرزەکان دەنووسێت و لە کاتی خۆیدا بیرت دەخاتەوە.",
     "كيفورا لا يحوّل الأموال أبدًا. يكتب الديون فقط ويذكّرك في وقتها."},
    {"welcomeTitle", [](const AppLocalizations& c) { return c.welcomeTitle(); }, {},
     "حیسابی ڕوون، هاوڕێیەتیی بەردەوام",
     "حسابات واضحة، وصداقات تدوم"},
    // allocatedOf, crExtendCurrent, reviewDeletingTodayNote, stepReviewHint, actionDiscard, discardDebtTitle, wizardNotOnKivora, stepOfShort, crTheyAskTo, amountTooHigh, editNeedsAccept
    {"allocatedOf", [](const AppLocalizations& c) { return c.allocatedOf(QStringLiteral("ALLOCATED"), QStringLiteral("TOTAL")); }, {{"allocated", "ALLOCATED"}, {"total", "TOTAL"}},
     "{allocated} لە {total} دابەشکراوە",
     "وُزّع {allocated} من {total}"},
    {"crExtendCurrent", [](const AppLocalizations& c) { return c.crExtendCurrent(QStringLiteral("12 May")); }, {{"date", "12 May"}},
     "ئێستا لە {date}دا کاتی دانەوەیەتی. بەروارەکە تەنها درێژ دەکرێتەوە، بڕەکە ناگۆڕێت.",
     "يستحق حاليًا في {date}. يمكن تمديد التاريخ فقط، ولا يتغيّر المبلغ."},
    {"reviewDeletingTodayNote", [](const AppLocalizations& c) { return c.reviewDeletingTodayNote(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "{name} هەژمارەکەی ئەمڕۆ دەسڕێتەوە. دەتوانیت ئەم قەرزە بنێریت، بەڵام لەوانەیە وەڵامی نەدرێتەوە.",
     "سيُحذف حساب {name} اليوم. يمكنك إرسال هذا الدَّين، لكن قد لا يردّ عليه."},
    {"stepReviewHint", [](const AppLocalizations& c) { return c.stepReviewHint(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "{name} بەم شێوەیە دەیبینێت.",
     "هكذا سيراه {name}."},
    {"actionDiscard", [](const AppLocalizations& c) { return c.actionDiscard(); }, {},
     "داخستن (پشتگوێی بخە)",
     "تجاهل"},
    {"discardDebtTitle", [](const AppLocalizations& c) { return c.discardDebtTitle(); }, {},
     "قەرزەکە دابخەیت و پشتگوێی بخەیت؟",
     "هل تتجاهل هذا الدَّين؟"},
    {"wizardNotOnKivora", [](const AppLocalizations& c) { return c.wizardNotOnKivora(); }, {},
     "کەسێک کە لە کیڤۆرا نییە",
     "شخص ليس على كيفورا"},
    {"stepOfShort", [](const AppLocalizations& c) { return c.stepOfShort(3, 7); }, {{"step", "3"}, {"count", "7"}},
     "{step}/{count}",
     "{step}/{count}"},
    {"crTheyAskTo", [](const AppLocalizations& c) { return c.crTheyAskTo(QStringLiteral("Sara"), QStringLiteral("CHANGE")); }, {{"name", "Sara"}, {"change", "CHANGE"}},
     "{name}: {change}",
     "{name}: {change}"},
    {"amountTooHigh", [](const AppLocalizations& c) { return c.amountTooHigh(QStringLiteral("MAX")); }, {{"max", "MAX"}},
     "زۆرترین بڕ {max}ە",
     "الحد الأقصى {max}"},
    {"editNeedsAccept", [](const AppLocalizations& c) { return c.editNeedsAccept(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "{name} هێشتا قبوڵی نەکردووە، بۆیە ڕاستەوخۆ دەگۆڕدرێت. {name} وەشانە نوێیەکە دەبینێت و قبوڵی دەکات.",
     "لم يقبله {name} بعد، لذا يتغيّر مباشرة. سيرى {name} النسخة الجديدة ويقبلها."},
    // getStartedProgress, planLendingUsage, youReceive, percentValue, currencyShortIqd, noDebtsBody, monthShort12, monthShort1, timelineTitle
    {"getStartedProgress", [](const AppLocalizations& c) { return c.getStartedProgress(3, 7); }, {{"done", "3"}, {"total", "7"}},
     "{done} لە {total} تەواو بوو",
     "اكتمل {done} من {total}"},
    {"planLendingUsage", [](const AppLocalizations& c) { return c.planLendingUsage(3, 7); }, {{"used", "3"}, {"limit", "7"}},
     "قەرزدانی چالاک: {used} لە {limit}",
     "الإقراض النشط: {used} من {limit}"},
    {"youReceive", [](const AppLocalizations& c) { return c.youReceive(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "{name} دەیدات بە تۆ",
     "يدفع لك {name}"},
    {"percentValue", [](const AppLocalizations& c) { return c.percentValue(3); }, {{"percent", "3"}},
     "{percent}٪",
     "{percent}٪"},
    {"currencyShortIqd", [](const AppLocalizations& c) { return c.currencyShortIqd(); }, {},
     "دینار",
     "دينار"},
    {"noDebtsBody", [](const AppLocalizations& c) { return c.noDebtsBody(); }, {},
     "قەرزێکی یەکجاری، قەرزێکی کراوە یان قیستێک لەگەڵ هاوڕێیەکت بنووسە. هەردووکتان هەمان شت دەبینن.",
     "سجّل قرضًا أو حسابًا مفتوحًا أو أقساطًا مع صديق. يرى كلاكما الشيء نفسه."},
    {"monthShort12", [](const AppLocalizations& c) { return c.monthShort12(); }, {},
     "کانوونی 1",
     "كانون 1"},
    {"monthShort1", [](const AppLocalizations& c) { return c.monthShort1(); }, {},
     "کانوونی 2",
     "كانون 2"},
    {"timelineTitle", [](const AppLocalizations& c) { return c.timelineTitle(); }, {},
     "30 ڕۆژی داهاتوو",
     "الـ30 يومًا القادمة"},
    // blockTitle, friendAdded, shopAddHint, receiveHalf, deletingNoticeToday, customersSortBalance, planNameUnlimited, planNameFree
    {"blockTitle", [](const AppLocalizations& c) { return c.blockTitle(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "{name} بلۆک دەکەیت؟",
     "حظر {name}؟"},
    {"friendAdded", [](const AppLocalizations& c) { return c.friendAdded(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "ئێستا لەگەڵ {name} هاوڕێن.",
     "أصبحت أنت و{name} صديقين."},
    {"shopAddHint", [](const AppLocalizations& c) { return c.shopAddHint(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "{name} قبوڵی دەکات، پاشان دەچێتە سەر حیسابەکەی.",
     "يقبله {name}، ثم يُضاف إلى حسابه."},
    {"receiveHalf", [](const AppLocalizations& c) { return c.receiveHalf(QStringLiteral("25,000 IQD")); }, {{"amount", "25,000 IQD"}},
     "نیوە · {amount}",
     "النصف · {amount}"},
    {"deletingNoticeToday", [](const AppLocalizations& c) { return c.deletingNoticeToday(); }, {},
     "بەنیازی سڕینەوەی هەژمارەکەیەتی · ئەمڕۆ",
     "ينوي حذف حسابه · اليوم"},
    {"customersSortBalance", [](const AppLocalizations& c) { return c.customersSortBalance(); }, {},
     "زۆرترین قەرز",
     "الأعلى دَينًا"},
    {"planNameUnlimited", [](const AppLocalizations& c) { return c.planNameUnlimited(); }, {},
     "بێسنوور",
     "غير المحدودة"},
    {"planNameFree", [](const AppLocalizations& c) { return c.planNameFree(); }, {},
     "بێبەرامبەر",
     "المجانية"},
    // entryTheyAskedDiscount, instCoveredItem, recordedByName, waitingForConfirm, readOnlyArchivedBody, readOnlySettledBody, copyReference
    {"entryTheyAskedDiscount", [](const AppLocalizations& c) { return c.entryTheyAskedDiscount(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "{name} داوای خاتر دەکات",
     "يطلب {name} خصمًا"},
    {"instCoveredItem", [](const AppLocalizations& c) { return c.instCoveredItem(QStringLiteral("25,000 IQD"), QStringLiteral("12 May")); }, {{"amount", "25,000 IQD"}, {"date", "12 May"}},
     "{amount} لە {date}",
     "{amount} في {date}"},
    {"recordedByName", [](const AppLocalizations& c) { return c.recordedByName(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "{name} تۆماری کرد",
     "سجّله {name}"},
    {"waitingForConfirm", [](const AppLocalizations& c) { return c.waitingForConfirm(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "چاوەڕێی قبوڵکردنی {name}",
     "بانتظار قبول {name}"},
    {"readOnlyArchivedBody", [](const AppLocalizations& c) { return c.readOnlyArchivedBody(); }, {},
     "ئەم قەرزە لە ئەرشیفدایە. بۆ تۆمارکردنی پارەدانەوە یان گواستنەوەی، لە ⋯ بیگەڕێنەوە.",
     "هذا الدَّين في الأرشيف. لتسجيل تسديد أو نقله، أعده من ⋯."},
    {"readOnlySettledBody", [](const AppLocalizations& c) { return c.readOnlySettledBody(); }, {},
     "هەموو پارەکە دراوەتەوە. قەرزەکە بۆ بینین دەمێنێتەوە.",
     "سُدِّد المبلغ كاملًا. يبقى الدَّين للعرض."},
    {"copyReference", [](const AppLocalizations& c) { return c.copyReference(); }, {},
     "کۆپیکردنی ژمارەی قەرز",
     "نسخ رقم الدَّين"},
    // clockTime, markAllReadConfirmBody, timeHoursAgo, timeMinutesAgo, notifActionFailedBody, timePm, notifEmptyTitle
    {"clockTime", [](const AppLocalizations& c) { return c.clockTime(QStringLiteral("TIME"), QStringLiteral("PERIOD")); }, {{"time", "TIME"}, {"period", "PERIOD"}},
     "{time} {period}",
     "{time} {period}"},
    {"markAllReadConfirmBody", [](const AppLocalizations& c) { return c.markAllReadConfirmBody(3); }, {{"count", "3"}},
     "{count} ئاگادارکردنەوەی نەخوێندراو وەک خوێندراو نیشان دەدرێن.",
     "سيتم تعليم {count} إشعارًا غير مقروء كمقروء."},
    {"timeHoursAgo", [](const AppLocalizations& c) { return c.timeHoursAgo(3); }, {{"hours", "3"}},
     "{hours} کاتژمێر لەمەوبەر",
     "قبل {hours} س"},
    {"timeMinutesAgo", [](const AppLocalizations& c) { return c.timeMinutesAgo(3); }, {{"minutes", "3"}},
     "{minutes} خولەک لەمەوبەر",
     "قبل {minutes} د"},
    {"notifActionFailedBody", [](const AppLocalizations& c) { return c.notifActionFailedBody(); }, {},
     "دایبگرە بۆ ئەوەی لە کیڤۆرا بیکەیتەوە.",
     "اضغط لفتحه في كيفورا."},
    {"timePm", [](const AppLocalizations& c) { return c.timePm(); }, {},
     "د.ن",
     "م"},
    {"notifEmptyTitle", [](const AppLocalizations& c) { return c.notifEmptyTitle(); }, {},
     "هەموو شتێکت بینیوە",
     "لا جديد لديك"},
    // acceptLoanBody, cancelDebtBody, entryNeedsConfirmation, resultYouOwe, autoAcceptOnBody, amountInvalid, failCloseBalance
    {"acceptLoanBody", [](const AppLocalizations& c) { return c.acceptLoanBody(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "بە قبوڵکردن، دەڵێیت کە ئەم بڕەت لە {name} وەرگرتووە.",
     "بالقبول، تُقرّ بأنك استلمت هذا المبلغ من {name}."},
    {"cancelDebtBody", [](const AppLocalizations& c) { return c.cancelDebtBody(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "{name} ئیتر ناتوانێت قبوڵی بکات.",
     "لن يتمكن {name} من قبوله بعد الآن."},
    {"entryNeedsConfirmation", [](const AppLocalizations& c) { return c.entryNeedsConfirmation(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "{name} دەبێت قبوڵی بکات پێش ئەوەی حیساب بکرێت.",
     "يجب أن يقبله {name} قبل أن يُحتسب."},
    {"resultYouOwe", [](const AppLocalizations& c) { return c.resultYouOwe(QStringLiteral("Sara"), QStringLiteral("25,000 IQD")); }, {{"name", "Sara"}, {"amount", "25,000 IQD"}},
     "تۆ {amount} قەرزداری {name} دەبیت",
     "ستكون مدينًا لـ{name} بـ{amount}"},
    {"autoAcceptOnBody", [](const AppLocalizations& c) { return c.autoAcceptOnBody(); }, {},
     "ئەوەی لایەنی بەرامبەر وەک «دام» تۆماری دەکات یەکسەر لە قەرزەکەتدا حیساب دەکرێت و ئاگادار دەکرێیتەوە. هەر کاتێک دەتوانیت بیکوژێنیتەوە.",
     "ما يسجّله الطرف الآخر بأنه «أعطيت» يُحتسب فورًا في دينك وتصلك إشعارات به. يمكنك إيقافه متى شئت."},
    {"amountInvalid", [](const AppLocalizations& c) { return c.amountInvalid(); }, {},
     "بڕێکی دروست بنووسە",
     "أدخل مبلغًا صحيحًا"},
    {"failCloseBalance", [](const AppLocalizations& c) { return c.failCloseBalance(); }, {},
     "هێشتا پارە ماوە، بۆیە ناتوانرێت دابخرێت.",
     "ما زال هناك مبلغ متبقٍ، فلا يمكن الإغلاق."},
    // codeSentSms, devicesLastUsed, welcomeCardAfterLimited, aboutVersionBuild, aboutApp, setPasswordHint, changePasswordHint
    {"codeSentSms", [](const AppLocalizations& c) { return c.codeSentSms(QStringLiteral("PHONE")); }, {{"phone", "PHONE"}},
     "کۆدێکمان بە SMS بۆ {phone} نارد.",
     "أرسلنا رمزًا برسالة SMS إلى {phone}."},
    {"devicesLastUsed", [](const AppLocalizations& c) { return c.devicesLastUsed(QStringLiteral("12 May")); }, {{"date", "12 May"}},
     "دوایین بەکارهێنان: {date}",
     "آخر استخدام: {date}"},
    {"welcomeCardAfterLimited", [](const AppLocalizations& c) { return c.welcomeCardAfterLimited(3); }, {{"limit", "3"}},
     "دواتر: تا {limit} قەرزدانی چالاک، وەرگرتنی قەرز هەمیشە بێبەرامبەر",
     "بعدها: الإقراض النشط حتى {limit}، والاقتراض مجاني دائمًا"},
    {"aboutVersionBuild", [](const AppLocalizations& c) { return c.aboutVersionBuild(QStringLiteral("VERSION"), QStringLiteral("BUILD")); }, {{"version", "VERSION"}, {"build", "BUILD"}},
     "وەشانی {version} ({build})",
     "الإصدار {version} ({build})"},
    {"aboutApp", [](const AppLocalizations& c) { return c.aboutApp(); }, {},
     "دەربارەی کیڤۆرا",
     "حول كيفورا"},
    {"setPasswordHint", [](const AppLocalizations& c) { return c.setPasswordHint(); }, {},
     "هەژمارەکەت بە Google دروستکراوە. وشەیەکی نهێنی دابنێ بۆ ئەوەی بە ئیمەیڵ یان ژمارە مۆبایلیش بچیتە ژوورەوە.",
     "أُنشئ حسابك عبر Google. عيّن كلمة مرور لتتمكّن من الدخول بالبريد الإلكتروني أو رقم الهاتف أيضًا."},
    {"changePasswordHint", [](const AppLocalizations& c) { return c.changePasswordHint(); }, {},
     "لە ئامێرەکانی تر دەچیتە دەرەوە، بەڵام لێرە دەمێنیتەوە.",
     "سيتم تسجيل خروجك من أجهزتك الأخرى، وتبقى مسجّلًا هنا."},
    // claimBody, inviteLinkWorksUntil, invitePreviously, qrShareText, inviteCodeInvalid, claimTitle, actionSkip
    {"claimBody", [](const AppLocalizations& c) { return c.claimBody(QStringLiteral("Sara")); }, {{"name", "Sara"}},
     "{name} قەرزێکی لەگەڵ تۆ تۆمار کردووە. دەچێتە «چاوەڕێی تۆن» و تا قبوڵی نەکەیت هیچ حیساب ناکرێت.",
     "سجّل {name} دينًا معك. سيذهب إلى «بانتظارك»، ولا يُحتسب شيء حتى تقبله."},
    {"inviteLinkWorksUntil", [](const AppLocalizations& c) { return c.inviteLinkWorksUntil(QStringLiteral("12 May")); }, {{"date", "12 May"}},
     "بەستەرەکە تا {date} کار دەکات",
     "الرابط صالح حتى {date}"},
    {"invitePreviously", [](const AppLocalizations& c) { return c.invitePreviously(QStringLiteral("PREVIOUSNAME")); }, {{"previousName", "PREVIOUSNAME"}},
     "پێشتر: {previousName}",
     "سابقًا: {previousName}"},
    {"qrShareText", [](const AppLocalizations& c) { return c.qrShareText(QStringLiteral("USERNAME")); }, {{"username", "USERNAME"}},
     "لە کیڤۆرا زیادم بکە: @{username}",
     "أضفني على كيفورا: @{username}"},
    {"inviteCodeInvalid", [](const AppLocalizations& c) { return c.inviteCodeInvalid(); }, {},
     "ئەمە کۆدی بانگهێشتی کیڤۆرا نییە.",
     "هذا ليس رمز دعوة من كيفورا."},
    {"claimTitle", [](const AppLocalizations& c) { return c.claimTitle(); }, {},
     "ئەم قەرزە بە هەژمارەکەتەوە ببەستیتەوە؟",
     "ربط هذا الدين بحسابك؟"},
    {"actionSkip", [](const AppLocalizations& c) { return c.actionSkip(); }, {},
     "تێپەڕاندن",
     "تخطٍّ"},
};

}  // namespace

TEST(CatalogTexts, KurdishAndArabicReadAsGiven) {
    auto ckb = lookupAppLocalizations(u"ckb");
    auto ar = lookupAppLocalizations(u"ar");
    for (const GivenText& row : kGiven) {
        EXPECT_EQ(row.call(*ckb), filled(row.ckb, row.args)) << row.member << " ckb";
        EXPECT_EQ(row.call(*ar), filled(row.ar, row.args)) << row.member << " ar";
    }
}

TEST(CatalogTexts, SomeMembersReadTheSameInEveryLanguage) {
    const std::vector<std::pair<Call, const char*>> same = {
        {[](const AppLocalizations& c) { return c.languageNameCkb(); }, "کوردی (سۆرانی)"},
        {[](const AppLocalizations& c) { return c.languageNameAr(); }, "العربية"},
        {[](const AppLocalizations& c) { return c.languageNameEn(); }, "English"},
        {[](const AppLocalizations& c) { return c.pdfA4(); }, "A4"},
        {[](const AppLocalizations& c) { return c.appleRow(); }, "Apple"},
        {[](const AppLocalizations& c) { return c.googleRow(); }, "Google"},
        {[](const AppLocalizations& c) { return c.platformAndroid(); }, "Android"},
        {[](const AppLocalizations& c) { return c.platformIos(); }, "iPhone"},
        {[](const AppLocalizations& c) { return c.navQr(); }, "QR"},
        {[](const AppLocalizations& c) { return c.surveyFriendHint(); }, "nerin"},
        // The survey's network names are the same everywhere; their exact spelling is ours.
        {[](const AppLocalizations& c) { return c.surveyFacebook(); }, nullptr},
        {[](const AppLocalizations& c) { return c.surveyInstagram(); }, nullptr},
        {[](const AppLocalizations& c) { return c.surveyTiktok(); }, nullptr},
    };
    auto en = lookupAppLocalizations(u"en");
    for (size_t i = 0; i < same.size(); ++i) {
        const QString english = same[i].first(*en);
        if (same[i].second)
            EXPECT_EQ(english, QString::fromUtf8(same[i].second)) << "row " << i;
        for (const char* lang : {"ckb", "ar"})
            EXPECT_EQ(same[i].first(*lookupAppLocalizations(QString::fromLatin1(lang))), english) << "row " << i << " " << lang;
    }
}

TEST(CatalogRules, MembersSharingAnEnglishTextKeepTheirOwnKurdishText) {
    struct Pair {
        Call a, b;
        const char* english;
        const char* ckbA;
        const char* ckbB;
    };
    const std::vector<Pair> pairs = {
        {[](const AppLocalizations& c) { return c.summarySettled(); }, [](const AppLocalizations& c) { return c.allSquare(); },
         "You're all square", "حیسابەکانت یەکسانن", "یەکسانن، کەس قەرزدار نییە"},
        {[](const AppLocalizations& c) { return c.pdfShare(); }, [](const AppLocalizations& c) { return c.celebrateShare(); },
         "Share", "ناردن", "بڵاوکردنەوە"},
        {[](const AppLocalizations& c) { return c.devicesRemove(); }, [](const AppLocalizations& c) { return c.signOut(); },
         "Sign out", "دەرکردن", "چوونەدەرەوە"},
        {[](const AppLocalizations& c) { return c.qrSave(); }, [](const AppLocalizations& c) { return c.actionSave(); },
         "Save", "پاشەکەوت", "پاشەکەوتکردن"},
    };
    auto en = lookupAppLocalizations(u"en");
    auto ckb = lookupAppLocalizations(u"ckb");
    for (const Pair& p : pairs) {
        EXPECT_EQ(p.a(*en), QString::fromUtf8(p.english));
        EXPECT_EQ(p.b(*en), QString::fromUtf8(p.english));
        EXPECT_EQ(p.a(*ckb), QString::fromUtf8(p.ckbA)) << p.english;
        EXPECT_EQ(p.b(*ckb), QString::fromUtf8(p.ckbB)) << p.english;
    }
    // One text shared on purpose: the receipt's settled line reads like the home screen's.
    EXPECT_EQ(ckb->directionSettledUp(), ckb->allSquare());
}

TEST(CatalogRules, NumbersSpelledAsWordsHoldNoDigitInKurdishOrArabic) {
    const std::vector<std::pair<const char*, Call>> words = {
        {"amountMustBePositive", [](const AppLocalizations& c) { return c.amountMustBePositive(); }},
        {"downPaymentHelp", [](const AppLocalizations& c) { return c.downPaymentHelp(); }},
        {"freqBiweekly", [](const AppLocalizations& c) { return c.freqBiweekly(); }},
        {"inOneWeek", [](const AppLocalizations& c) { return c.inOneWeek(); }},
        {"inOneMonth", [](const AppLocalizations& c) { return c.inOneMonth(); }},
        {"plusOneWeek", [](const AppLocalizations& c) { return c.plusOneWeek(); }},
        {"plusOneMonth", [](const AppLocalizations& c) { return c.plusOneMonth(); }},
    };
    for (const char* lang : {"en", "ckb", "ar"}) {
        auto c = lookupAppLocalizations(QString::fromLatin1(lang));
        const bool english = QByteArray(lang) == "en";
        for (const auto& word : words)
            EXPECT_EQ(hasAsciiDigit(word.second(*c)), english) << word.first << " " << lang;
        // The one member of the group that keeps its digit everywhere.
        EXPECT_TRUE(c->inThreeMonths().contains(u'3')) << lang;
    }
}

TEST(CatalogRules, BuildTimeValuesAndMendedTexts) {
    ASSERT_FALSE(Env::webHost().isEmpty());
    for (const char* lang : {"en", "ckb", "ar"}) {
        auto c = lookupAppLocalizations(QString::fromLatin1(lang));
        EXPECT_TRUE(c->shareClearedText().contains(Env::webHost())) << lang;
        EXPECT_TRUE(c->faqDeleteAccountA().contains(Env::webHost() + QChar(0x2069) + QStringLiteral("/account/delete")))
            << lang;
        EXPECT_FALSE(c->faqDeleteAccountA().contains(u'$')) << lang;
        EXPECT_FALSE(c->planReadOnly().isEmpty()) << lang;
    }
    EXPECT_EQ(lookupAppLocalizations(u"en")->planReadOnly(), QStringLiteral("Your plan has ended. Your account is view only."));
}
