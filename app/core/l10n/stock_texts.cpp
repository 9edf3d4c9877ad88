/*
 * Holds one constant table of texts per language and serves them through the getters of
 * StockTexts. The constructor picks the table once from the catalog's locale name, and each getter
 * then copies a text out of it. Texts with a $placeholder are filled in on the way out, and the
 * two counted ones first pass through the plural rules to choose a wording. Numbers are formatted
 * by the AppDates member before they are put in, so table texts hold placeholders instead of
 * digits wherever a count can vary.
 */
#include "app/core/l10n/stock_texts.h"

#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/l10n/plural_rules.h"

// The tables below fill this struct by position, without field names. Adding, removing or moving a
// field therefore means the same change at the same place in all three tables; since nearly every
// field has the same type, two swapped texts would still compile.
struct StockTexts::Table {
    const char16_t* backButtonTooltip;
    const char16_t* openDrawerTooltip;
    const char16_t* copy;
    const char16_t* cut;
    const char16_t* paste;
    const char16_t* selectAll;
    const char16_t* lookUp;
    const char16_t* searchWeb;
    const char16_t* scanText;
    const char16_t* deleteTooltip;
    const char16_t* bottomSheet;
    const char16_t* dialog;
    const char16_t* barrier;
    const char16_t* barrierHint;  // $modalRouteContentName
    const char16_t* popupMenu;
    const char16_t* menuDismiss;
    const char16_t* expanded;
    const char16_t* collapsed;
    const char16_t* collapsedTapHint;
    const char16_t* refresh;
    const char16_t* licensesTitle;
    const char16_t* currentDate;
    const char16_t* selectedDate;
    const char16_t* previousMonth;
    const char16_t* nextMonth;
    const char16_t* selectYear;
    const char16_t* calendarMode;
    const char16_t* inputMode;
    const char16_t* dateInput;
    const char16_t* dateFormatHint;
    const char16_t* invalidDateFormat;
    const char16_t* dateOutOfRange;
    const char16_t* rangeHelp;
    const char16_t* invalidRange;
    const char16_t* rangeStart;  // $fullDate
    const char16_t* rangeEnd;    // $fullDate
    const char16_t* ok;
    const char16_t* cancel;
    const char16_t* close;
    // zero, one, two, few, many, other; null where the language has no such form. $remainingCount / $licenseCount
    const char16_t* remaining[6];
    const char16_t* licenses[6];
};

namespace {

// Also the table for a language that tableFor() does not name. Kurdish has its own wording for
// zero and one; the null entries for two, few and many send those counts to another form.
const StockTexts::Table kCkb = {
    u"گەڕانەوە",
    u"کردنەوەی لیستی ڕێنمایی",
    u"لەبەرگرتنەوە",
    u"بڕین",
    u"لکاندن",
    u"هەمووی دیاری بکە",
    u"گەڕان",
    u"گەڕان لە وێب",
    u"سکانکردنی دەق",
    u"سڕینەوە",
    u"پەڕەی خوارەوە",
    u"پەنجەرە",
    u"پەردە",
    u"داخستنی $modalRouteContentName",
    u"لیست",
    u"داخستنی لیست",
    u"کرایەوە",
    u"داخرا",
    u"بیکەرەوە بۆ وردەکاری زیاتر",
    u"نوێکردنەوە",
    u"مۆڵەتەکان",
    u"ئەمڕۆ",
    u"بەرواری هەڵبژێردراو",
    u"مانگی پێشوو",
    u"مانگی داهاتوو",
    u"ساڵ هەڵبژێرە",
    u"گۆڕین بۆ ڕۆژژمێر",
    u"گۆڕین بۆ نووسین",
    u"بەروار بنووسە",
    u"yyyy-mm-dd",
    u"بەروارەکە وەک yyyy-mm-dd بنووسە.",
    u"ئەم بەروارە لە ماوەکەدا نییە.",
    u"ماوەیەک هەڵبژێرە",
    u"ماوەکە دروست نییە.",
    u"لە $fullDate",
    u"تا $fullDate",
    u"باشە",
    u"هەڵوەشاندنەوە",
    u"داخستن",
    {u"هیچ پیتێک نەماوە", u"یەک پیت ماوە", nullptr, nullptr, nullptr, u"$remainingCount پیت ماوە"},
    {u"هیچ مۆڵەتێک نییە", u"یەک مۆڵەت", nullptr, nullptr, nullptr, u"$licenseCount مۆڵەت"},
};

// The one table with all six plural forms filled. The forms for zero, one and two spell the amount
// out in words and have no placeholder, so no digits appear for them.
const StockTexts::Table kAr = {
    u"رجوع",
    u"فتح قائمة التنقل",
    u"نسخ",
    u"قص",
    u"لصق",
    u"اختيار الكل",
    u"بحث عن",
    u"البحث على الويب",
    u"مسح النص ضوئيًا",
    u"حذف",
    u"بطاقة سفلية",
    u"مربع حوار",
    u"تمويه",
    u"إغلاق $modalRouteContentName",
    u"قائمة منبثقة",
    u"إغلاق القائمة",
    u"موسَّع",
    u"مصغَّر",
    u"التوسيع للحصول على مزيد من التفاصيل",
    u"إعادة تحميل",
    u"التراخيص",
    u"اليوم",
    u"التاريخ المحدد",
    u"الشهر السابق",
    u"الشهر التالي",
    u"اختيار العام",
    u"التبديل إلى التقويم",
    u"التبديل إلى الإدخال",
    u"إدخال التاريخ",
    u"yyyy-mm-dd",
    u"التنسيق غير صالح. اكتب التاريخ بالشكل yyyy-mm-dd.",
    u"التاريخ خارج النطاق المسموح به.",
    u"اختيار النطاق",
    u"النطاق غير صالح.",
    u"تاريخ البدء $fullDate",
    u"تاريخ الانتهاء $fullDate",
    u"حسنًا",
    u"إلغاء",
    u"إغلاق",
    {u"لا أحرف متبقية", u"حرف واحد متبقٍ", u"حرفان متبقيان", u"$remainingCount أحرف متبقية",
     u"$remainingCount حرفًا متبقيًا", u"$remainingCount حرف متبقٍ"},
    {u"لا توجد تراخيص", u"ترخيص واحد", u"ترخيصان", u"$licenseCount تراخيص", u"$licenseCount ترخيصًا",
     u"$licenseCount ترخيص"},
};

// As in the Kurdish table, two, few and many are null. The text for one has its digit written in,
// so it is shown as it stands, whatever the digit setting.
const StockTexts::Table kEn = {
    u"Back",
    u"Open navigation menu",
    u"Copy",
    u"Cut",
    u"Paste",
    u"Select all",
    u"Look Up",
    u"Search Web",
    u"Scan text",
    u"Delete",
    u"Bottom Sheet",
    u"Dialog",
    u"Scrim",
    u"Close $modalRouteContentName",
    u"Popup menu",
    u"Dismiss menu",
    u"Expanded",
    u"Collapsed",
    u"Expand for more details",
    u"Refresh",
    u"Licenses",
    u"Today",
    u"Selected date",
    u"Previous month",
    u"Next month",
    u"Select year",
    u"Switch to calendar",
    u"Switch to input",
    u"Enter Date",
    u"yyyy-mm-dd",
    u"Invalid format. Write the date as yyyy-mm-dd.",
    u"Out of range.",
    u"Select range",
    u"Invalid range.",
    u"Start date $fullDate",
    u"End date $fullDate",
    u"OK",
    u"Cancel",
    u"Close",
    {u"No characters remaining", u"1 character remaining", nullptr, nullptr, nullptr,
     u"$remainingCount characters remaining"},
    {u"No licenses", u"1 license", nullptr, nullptr, nullptr, u"$licenseCount licenses"},
};

// Returns a reference to a constant with static storage, which is why StockTexts can keep a
// reference instead of a copy. Kurdish is handled after the switch, so the function returns a
// table for every value.
const StockTexts::Table& tableFor(AppLanguage language) {
    switch (language) {
    case AppLanguage::ar: return kAr;
    case AppLanguage::en: return kEn;
    case AppLanguage::ckb: break;
    }
    return kCkb;
}

// Chooses the wording by the raw count but inserts `number`, the same count already formatted, so
// the digit style has no influence on the plural rule. With English licences, 3 takes the last
// form, "$licenseCount licenses", and the placeholder becomes the formatted 3.
QString counted(const char16_t* const (&forms)[6], QStringView localeName, int count, const QString& placeholder,
                const QString& number) {
    // Tells the plural rules which of the first five forms this language has, so that they can
    // avoid a null one.
    const std::array<bool, 5> has{forms[0] != nullptr, forms[1] != nullptr, forms[2] != nullptr, forms[3] != nullptr,
                                  forms[4] != nullptr};
    const PluralForm form = choosePluralForm(localeName, count, has);
    // toString() makes a copy, so the replacement does not touch the table. A form without the
    // placeholder, such as "No licenses", comes through unchanged.
    return QStringView(forms[static_cast<int>(form)]).toString().replace(placeholder, number);
}

}  // namespace

// The order of the members in the class matters: table_ is declared before dates_, so the locale
// name is read while plainCatalog still holds the catalog. The move into dates_ would leave the
// pointer null for anything initialised after it. The catalog must not be null.
StockTexts::StockTexts(std::shared_ptr<const AppLocalizations> plainCatalog, QObject* parent)
    : QObject(parent),
      table_(tableFor(appLanguageOfLocale(plainCatalog->localeName()))),
      dates_(std::move(plainCatalog)) {}

// Defines one getter that copies one table field. The two names are given apart because they often
// differ: copyButtonLabel reads `copy`. Only texts without a placeholder go through here; the
// others have methods of their own below, which fill them in.
#define KIVORA_STOCK_TEXT(getter, field) \
    QString StockTexts::getter() const { return QStringView(table_.field).toString(); }
KIVORA_STOCK_TEXT(backButtonTooltip, backButtonTooltip)
KIVORA_STOCK_TEXT(openDrawerTooltip, openDrawerTooltip)
KIVORA_STOCK_TEXT(copyButtonLabel, copy)
KIVORA_STOCK_TEXT(cutButtonLabel, cut)
KIVORA_STOCK_TEXT(pasteButtonLabel, paste)
KIVORA_STOCK_TEXT(selectAllButtonLabel, selectAll)
KIVORA_STOCK_TEXT(lookUpButtonLabel, lookUp)
KIVORA_STOCK_TEXT(searchWebButtonLabel, searchWeb)
KIVORA_STOCK_TEXT(scanTextButtonLabel, scanText)
KIVORA_STOCK_TEXT(deleteButtonTooltip, deleteTooltip)
KIVORA_STOCK_TEXT(bottomSheetLabel, bottomSheet)
KIVORA_STOCK_TEXT(dialogLabel, dialog)
KIVORA_STOCK_TEXT(modalBarrierDismissLabel, barrier)
KIVORA_STOCK_TEXT(popupMenuLabel, popupMenu)
KIVORA_STOCK_TEXT(menuDismissLabel, menuDismiss)
KIVORA_STOCK_TEXT(expandedHint, expanded)
KIVORA_STOCK_TEXT(collapsedHint, collapsed)
KIVORA_STOCK_TEXT(expansionTileCollapsedTapHint, collapsedTapHint)
KIVORA_STOCK_TEXT(refreshIndicatorLabel, refresh)
KIVORA_STOCK_TEXT(licensesPageTitle, licensesTitle)
KIVORA_STOCK_TEXT(currentDateLabel, currentDate)
KIVORA_STOCK_TEXT(selectedDateLabel, selectedDate)
KIVORA_STOCK_TEXT(previousMonthTooltip, previousMonth)
KIVORA_STOCK_TEXT(nextMonthTooltip, nextMonth)
KIVORA_STOCK_TEXT(selectYearLabel, selectYear)
KIVORA_STOCK_TEXT(calendarModeButtonLabel, calendarMode)
KIVORA_STOCK_TEXT(inputDateModeButtonLabel, inputMode)
KIVORA_STOCK_TEXT(dateInputLabel, dateInput)
KIVORA_STOCK_TEXT(dateFormatHint, dateFormatHint)
KIVORA_STOCK_TEXT(invalidDateFormatLabel, invalidDateFormat)
KIVORA_STOCK_TEXT(dateOutOfRangeLabel, dateOutOfRange)
KIVORA_STOCK_TEXT(dateRangePickerHelpText, rangeHelp)
KIVORA_STOCK_TEXT(invalidDateRangeLabel, invalidRange)
KIVORA_STOCK_TEXT(okButtonLabel, ok)
KIVORA_STOCK_TEXT(cancelButtonLabel, cancel)
KIVORA_STOCK_TEXT(closeButtonLabel, close)
#undef KIVORA_STOCK_TEXT

QString StockTexts::remainingTextFieldCharacterCount(int remaining) const {
    // The language comes from dates_, which was built from the same catalog as the table, so the
    // plural rule and the wording belong to the same language.
    return counted(table_.remaining, languageCode(language()), remaining, QStringLiteral("$remainingCount"),
                   dates_.formatDecimal(remaining));
}

// The name is put in as given, with no plural choice and no formatting.
QString StockTexts::modalBarrierDismissHint(const QString& contentName) const {
    return QStringView(table_.barrierHint).toString().replace(QStringLiteral("$modalRouteContentName"), contentName);
}

QString StockTexts::licensesPackageDetailText(int licenseCount) const {
    return counted(table_.licenses, languageCode(language()), licenseCount, QStringLiteral("$licenseCount"),
                   dates_.formatDecimal(licenseCount));
}

// The date must already be formatted by the caller; this only places it in the sentence of the
// language.
QString StockTexts::dateRangeStartLabel(const QString& fullDate) const {
    return QStringView(table_.rangeStart).toString().replace(QStringLiteral("$fullDate"), fullDate);
}

QString StockTexts::dateRangeEndLabel(const QString& fullDate) const {
    return QStringView(table_.rangeEnd).toString().replace(QStringLiteral("$fullDate"), fullDate);
}
