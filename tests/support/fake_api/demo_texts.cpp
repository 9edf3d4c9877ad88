/*
 * Turns the English texts of the demo service into the language a request or a stored code asks
 * for. The English sentence is its own key: composeSentence() fills a template with values wrapped
 * in invisible marks, and say() later finds those marks, rebuilds the template, looks it up in a
 * table of translations and puts the values back. localize() applies this to a finished JSON
 * answer just before it goes out, so code that builds answers can work in English alone. The one
 * state kept is a lookup table built on first use and then only read. A sentence without a row
 * stays in English.
 */
#include "tests/support/fake_api/demo_texts.h"

#include <QHash>

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

// One row per sentence, stored as UTF-8 literals and read with QString::fromUtf8(). All three
// columns share the placeholder numbers %1 to %9, and fill() goes by number, so a translation is
// free to put the values in another order than the English does.
struct Text {
    // The lookup key, compared character by character, so changing a full stop here or where the
    // sentence is made breaks the match. say() numbers the values from left to right, which means
    // that the placeholders of a composed sentence must read %1, %2, %3 in that order. Numbers
    // written out are part of the key too: "3 debts paid off, 9 payments on time." does not match
    // the same sentence with 4 debts.
    const char* en;
    // Carries the same placeholders as the English. One left out here drops its value from the
    // Kurdish sentence without any error, and a number the English lacks stays visible as "%3".
    const char* ckb;
    // Held to the same placeholder rule as the Kurdish. Mixed direction inside the sentence needs
    // no care here, because the values of a composed sentence come back with their isolating
    // marks.
    const char* ar;
};

// Every text the demo service sends, in its three languages.
const Text kTexts[] = {
    // Sign-in, codes and the account
    {"These details don't match an account.", "ئەم زانیاریانە لەگەڵ هیچ هەژمارێک ناگونجێن.",
     "هذه البيانات لا تطابق أي حساب."},
    {"No account uses this address or number.", "هیچ هەژمارێک ئەم ناونیشان یان ژمارەیە بەکارناهێنێت.",
     "لا يوجد حساب يستخدم هذا العنوان أو الرقم."},
    {"This code has expired. Ask for a new one.", "ئەم کۆدە بەسەرچووە. داوای کۆدێکی نوێ بکە.",
     "انتهت صلاحية هذا الرمز. اطلب رمزاً جديداً."},
    {"This code is not correct.", "ئەم کۆدە دروست نییە.", "هذا الرمز غير صحيح."},
    {"The password must be at least 8 characters.", "وشەی نهێنی دەبێت لانیکەم ٨ پیت بێت.",
     "يجب أن تتكون كلمة المرور من 8 أحرف على الأقل."},
    {"The passwords don't match.", "وشە نهێنییەکان وەک یەک نین.", "كلمتا المرور غير متطابقتين."},
    {"Your password was changed.", "وشەی نهێنییەکەت گۆڕدرا.", "تم تغيير كلمة المرور."},
    {"The current password is not correct.", "وشەی نهێنیی ئێستا دروست نییە.", "كلمة المرور الحالية غير صحيحة."},
    {"Use at least 8 characters, with a letter and a number.", "لانیکەم ٨ پیت بەکاربهێنە، لەگەڵ پیتێک و ژمارەیەک.",
     "استخدم 8 أحرف على الأقل، مع حرف ورقم."},
    {"Password saved. Your other devices were signed out.", "وشەی نهێنی پاشەکەوت کرا. ئامێرەکانی ترت دەرکران.",
     "تم حفظ كلمة المرور. تم تسجيل خروج أجهزتك الأخرى."},
    {"Send the picture as a JPEG file named avatar.", "وێنەکە وەک فایلێکی JPEG بە ناوی avatar بنێرە.",
     "أرسل الصورة كملف JPEG باسم avatar."},
    {"The username is required.", "ناوی بەکارهێنەر پێویستە.", "اسم المستخدم مطلوب."},
    {"The username has already been taken.", "ئەم ناوی بەکارهێنەرە پێشتر گیراوە.", "اسم المستخدم هذا مستخدم من قبل."},
    {"The email has already been taken.", "ئەم ئیمەیڵە پێشتر بەکارهاتووە.", "هذا البريد الإلكتروني مستخدم من قبل."},
    {"The phone has already been taken.", "ئەم ژمارە تەلەفۆنە پێشتر بەکارهاتووە.", "رقم الهاتف هذا مستخدم من قبل."},
    {"Give an e-mail address or a phone number.", "ئیمەیڵێک یان ژمارە تەلەفۆنێک بنووسە.",
     "أدخل بريداً إلكترونياً أو رقم هاتف."},
    {"The sign-in could not be confirmed.", "چوونەژوورەوەکە پشتڕاست نەکرایەوە.", "تعذّر تأكيد تسجيل الدخول."},
    {"This username is taken.", "ئەم ناوی بەکارهێنەرە گیراوە.", "اسم المستخدم هذا مأخوذ."},
    {"Nice, this username is free.", "باشە، ئەم ناوی بەکارهێنەرە بەردەستە.", "رائع، اسم المستخدم هذا متاح."},
    {"A username has at least 3 characters.", "ناوی بەکارهێنەر لانیکەم ٣ پیتە.",
     "يتكون اسم المستخدم من 3 أحرف على الأقل."},
    {"Signed out.", "چوویتە دەرەوە.", "تم تسجيل الخروج."},
    {"Signed out on every device.", "لە هەموو ئامێرەکان چوویتە دەرەوە.", "تم تسجيل الخروج من كل الأجهزة."},
    {"Choose e-mail or SMS.", "ئیمەیڵ یان نامەی کورت هەڵبژێرە.", "اختر البريد الإلكتروني أو الرسائل القصيرة."},
    {"This is already verified.", "ئەمە پێشتر پشتڕاستکراوەتەوە.", "تم التحقق من هذا من قبل."},
    {"Wait a little before asking for a new code.", "کەمێک چاوەڕێ بکە پێش ئەوەی داوای کۆدێکی نوێ بکەیت.",
     "انتظر قليلاً قبل طلب رمز جديد."},
    {"Choose a type.", "جۆرێک هەڵبژێرە.", "اختر نوعاً."},
    {"A change can't be requested now.", "ئێستا ناتوانرێت داوای گۆڕین بکرێت.", "لا يمكن طلب التغيير الآن."},
    {"There is no pending request.", "هیچ داواکارییەکی چاوەڕوانکراو نییە.", "لا يوجد طلب قيد الانتظار."},
    {"Answer yes or no.", "بە بەڵێ یان نەخێر وەڵام بدەرەوە.", "أجب بنعم أو لا."},
    {"Enter a valid e-mail address.", "ئیمەیڵێکی دروست بنووسە.", "أدخل بريداً إلكترونياً صحيحاً."},
    {"Enter a valid phone number.", "ژمارە تەلەفۆنێکی دروست بنووسە.", "أدخل رقم هاتف صحيحاً."},
    {"Ask for a code first.", "سەرەتا داوای کۆد بکە.", "اطلب رمزاً أولاً."},
    {"We sent you a code.", "کۆدێکمان بۆ ناردیت.", "أرسلنا إليك رمزاً."},
    {"Welcome to Kivora.", "بەخێربێیت بۆ کیڤۆرا.", "مرحباً بك في كيفورا."},
    {"This account is suspended.", "ئەم هەژمارە ڕاگیراوە.", "هذا الحساب موقوف."},
    {"Unauthenticated.", "نەناسراوی. دووبارە بچۆ ژوورەوە.", "لم يتم التحقق من هويتك. سجّل الدخول مجدداً."},
    {"This invite code is not valid any more.", "ئەم کۆدی بانگهێشتە چیتر کارا نییە.", "رمز الدعوة هذا لم يعد صالحاً."},
    {"This invitation is your own.", "ئەم بانگهێشتە هی خۆتە.", "هذه الدعوة خاصة بك."},
    {"The debt is waiting for your answer.", "قەرزەکە چاوەڕێی وەڵامی تۆیە.", "الدين بانتظار ردّك."},
    // Debts, entries, changes and transfers
    {"Debt created.", "قەرزەکە دروستکرا.", "تم إنشاء الدين."},
    {"I recorded a debt with you on Kivora. Open it here: %1", "قەرزێکم لەگەڵت لە کیڤۆرا تۆمار کرد. لێرە بیکەرەوە: %1",
     "سجّلت ديناً معك على كيفورا. افتحه من هنا: %1"},
    {"You can only record debts with friends.", "تەنها لەگەڵ هاوڕێکانت دەتوانیت قەرز تۆمار بکەیت.",
     "يمكنك تسجيل الديون مع أصدقائك فقط."},
    {"You reached the lending limit of your plan.", "گەیشتیتە سنووری قەرزدانی پلانەکەت.",
     "وصلت إلى حد الإقراض في خطتك."},
    {"The installments do not add up to the amount financed.", "قیستەکان یەکسان نین بە بڕی ماوە.",
     "مجموع الأقساط لا يساوي المبلغ الممول."},
    {"Debt accepted.", "قەرزەکە پەسەندکرا.", "تم قبول الدين."},
    {"Entry recorded.", "تۆمارەکە نووسرا.", "تم تسجيل القيد."},
    {"Reminder sent.", "بیرخستنەوەکە نێردرا.", "تم إرسال التذكير."},
    {"Done.", "تەواو.", "تم."},
    {"Created the debt", "قەرزەکەی دروستکرد", "أنشأ الدين"},
    {"Accepted the debt", "قەرزەکەی پەسەندکرد", "قبل الدين"},
    {"Recorded a payment of %1", "پارەدانێکی %1ی تۆمارکرد", "سجّل دفعة بمبلغ %1"},
    {"Added %1 to the debt", "%1ی خستە سەر قەرزەکە", "أضاف %1 إلى الدين"},
    {"Accepted the entry", "تۆمارەکەی پەسەندکرد", "قبل القيد"},
    {"Asked to change the debt", "داوای گۆڕینی قەرزەکەی کرد", "طلب تغيير الدين"},
    {"A reminder was sent", "بیرخستنەوەیەک نێردرا", "أُرسل تذكير"},
    {"There is not that much left to pay.", "ئەوەندە نەماوە بۆ دانەوە.", "لم يتبقَّ هذا المبلغ للدفع."},
    {"This debt can no longer be changed.", "ئەم قەرزە چیتر ناگۆڕدرێت.", "لم يعد بالإمكان تغيير هذا الدين."},
    {"Only the other party answers this entry.", "تەنها لایەنەکەی تر وەڵامی ئەم تۆمارە دەداتەوە.",
     "الطرف الآخر فقط يرد على هذا القيد."},
    {"This entry is not waiting any more.", "ئەم تۆمارە چیتر چاوەڕێ ناکات.", "هذا القيد لم يعد بالانتظار."},
    {"Payment accepted.", "پارەدانەکە پەسەندکرا.", "تم قبول الدفعة."},
    {"Change requested.", "داوای گۆڕینەکە نێردرا.", "تم إرسال طلب التغيير."},
    {"Transfer accepted.", "گواستنەوەکە پەسەندکرا.", "تم قبول النقل."},
    {"Transfer declined.", "گواستنەوەکە ڕەتکرایەوە.", "تم رفض النقل."},
    {"Upload removed.", "بارکراوەکە لابرا.", "تمت إزالة الملف المرفوع."},
    {"No such debt.", "ئەم قەرزە نییە.", "هذا الدين غير موجود."},
    {"No such entry.", "ئەم تۆمارە نییە.", "هذا القيد غير موجود."},
    {"No such change request.", "ئەم داوای گۆڕینە نییە.", "طلب التغيير هذا غير موجود."},
    {"No such transfer.", "ئەم گواستنەوەیە نییە.", "هذا النقل غير موجود."},
    {"No such upload.", "ئەم بارکراوە نییە.", "هذا الملف المرفوع غير موجود."},
    {"No such user.", "ئەم بەکارهێنەرە نییە.", "هذا المستخدم غير موجود."},
    {"No such file.", "ئەم فایلە نییە.", "هذا الملف غير موجود."},
    {"No receipt for this entry.", "ئەم تۆمارە پسوولەی نییە.", "لا يوجد إيصال لهذا القيد."},
    {"This debt was changed meanwhile.", "ئەم قەرزە لەم نێوانەدا گۆڕدرا.", "تم تغيير هذا الدين في هذه الأثناء."},
    {"The debt was changed meanwhile.", "قەرزەکە لەم نێوانەدا گۆڕدرا.", "تم تغيير الدين في هذه الأثناء."},
    {"This entry was changed meanwhile.", "ئەم تۆمارە لەم نێوانەدا گۆڕدرا.", "تم تغيير هذا القيد في هذه الأثناء."},
    {"This debt is not waiting.", "ئەم قەرزە چاوەڕێی وەڵام نییە.", "هذا الدين ليس بانتظار رد."},
    {"This debt waits for the other party.", "ئەم قەرزە چاوەڕێی لایەنەکەی ترە.", "هذا الدين بانتظار الطرف الآخر."},
    {"This debt has no invitation.", "ئەم قەرزە بانگهێشتی نییە.", "لا توجد دعوة لهذا الدين."},
    {"This request was answered.", "ئەم داواکارییە وەڵام دراوەتەوە.", "تم الرد على هذا الطلب."},
    {"This transfer was answered.", "ئەم گواستنەوەیە وەڵام دراوەتەوە.", "تم الرد على هذا النقل."},
    {"Only the other party answers this request.", "تەنها لایەنەکەی تر وەڵامی ئەم داواکارییە دەداتەوە.",
     "الطرف الآخر وحده يرد على هذا الطلب."},
    {"Only the person the debt would go to answers this transfer.",
     "تەنها ئەو کەسەی قەرزەکەی بۆ دەچێت وەڵامی ئەم گواستنەوەیە دەداتەوە.",
     "يرد على هذا النقل الشخص الذي سينتقل إليه الدين فقط."},
    {"Some photos are no longer available.", "هەندێک وێنە چیتر بەردەست نین.", "بعض الصور لم تعد متاحة."},
    {"The file field is required.", "خانەی فایل پێویستە.", "حقل الملف مطلوب."},
    {"The body must be a JSON object.", "ناوەڕۆکی داواکارییەکە دەبێت ئۆبجێکتی JSON بێت.",
     "يجب أن يكون المحتوى كائن JSON."},
    {"The version field is required.", "خانەی وەشان پێویستە.", "حقل الإصدار مطلوب."},
    {"The action field is required.", "خانەی کردار پێویستە.", "حقل الإجراء مطلوب."},
    {"The amount and first due date are required.", "بڕ و یەکەم ڕۆژی دانەوە پێویستن.",
     "المبلغ وتاريخ الاستحقاق الأول مطلوبان."},
    {"attachment_ids must be a list.", "attachment_ids دەبێت لیست بێت.", "يجب أن تكون attachment_ids قائمة."},
    // Activity sentences
    {"%1 recorded a payment of %2", "%1 پارەدانێکی %2 تۆمار کرد", "سجّل %1 دفعة بقيمة %2"},
    {"Confirm it when it arrives.", "کاتێک گەیشت پشتڕاستی بکەرەوە.", "أكّده عند وصوله."},
    {"%1 asked you to accept %2", "%1 داوای لێکردیت %2 پەسەند بکەیت", "طلب منك %1 قبول %2"},
    {"An installment of %1 is overdue", "قیستێکی %1 دواکەوتووە", "قسط بقيمة %1 متأخر"},
    {"%1 added 2 photos", "%1 دوو وێنەی زیاد کرد", "أضاف %1 صورتين"},
    {"%1 confirmed your payment of %2", "%1 پارەدانەکەی %2ی تۆی پشتڕاست کردەوە", "أكّد %1 دفعتك بقيمة %2"},
    {"%1 asked to extend the due date", "%1 داوای درێژکردنەوەی ڕۆژی دانەوەی کرد", "طلب %1 تمديد تاريخ الاستحقاق"},
    {"%1 accepted the debt of %2", "%1 قەرزی %2ی پەسەند کرد", "قبل %1 الدين البالغ %2"},
    {"%1 lent you %2", "%1 %2ی بە قەرز پێدایت", "أقرضتك %1 مبلغ %2"},
    {"%1 accepted the new due date", "%1 ڕۆژی دانەوەی نوێی پەسەند کرد", "قبل %1 تاريخ الاستحقاق الجديد"},
    {"%1 recorded a charge of %2", "%1 قەرزێکی زیادەی %2 تۆمار کرد", "سجّل %1 مبلغاً إضافياً بقيمة %2"},
    {"%1 removed a photo", "%1 وێنەیەکی لابرد", "أزال %1 صورة"},
    {"Installment 3 of %1 was paid", "قیستی سێیەم بە %1 درا", "تم دفع القسط الثالث بقيمة %1"},
    {"%1 rejected a payment of %2", "%1 پارەدانێکی %2ی ڕەتکردەوە", "رفضت %1 دفعة بقيمة %2"},
    {"%1 changed the title to %2", "%1 ناونیشانەکەی گۆڕی بۆ %2", "غيّر %1 العنوان إلى %2"},
    {"%1 declined the new amount", "%1 بڕە نوێیەکەی ڕەتکردەوە", "رفض %1 المبلغ الجديد"},
    {"%1 lent you %2 in 4 installments", "%1 %2ی بە ٤ قیست بە قەرز پێدایت", "أقرضك %1 مبلغ %2 على 4 أقساط"},
    {"%1 declined the debt of %2", "%1 قەرزی %2ی ڕەتکردەوە", "رفضت %1 الدين البالغ %2"},
    {"%1 borrowed %2", "%1 %2ی بە قەرز وەرگرت", "اقترض %1 مبلغ %2"},
    {"%1 opened an account with you", "%1 حیسابێکی لەگەڵت کردەوە", "فتح %1 حساباً معك"},
    {"%1 confirmed your charge of %2", "%1 قەرزە زیادەکەی %2ی تۆی پشتڕاست کردەوە",
     "أكّد %1 المبلغ الإضافي الذي سجلته بقيمة %2"},
    // As the shop reads its own events
    {"You added 2 photos", "تۆ دوو وێنەت زیاد کرد", "أضفتَ صورتين"},
    {"You asked to extend the due date", "تۆ داوای درێژکردنەوەی ڕۆژی دانەوەت کرد", "طلبتَ تمديد تاريخ الاستحقاق"},
    {"You recorded a charge of %1", "تۆ قەرزێکی زیادەی %1 تۆمار کرد", "سجّلتَ مبلغاً إضافياً بقيمة %1"},
    {"You opened an account with %1", "تۆ حیسابێکت لەگەڵ %1 کردەوە", "فتحتَ حساباً مع %1"},
    // Notifications: titles
    {"%1 recorded a payment", "%1 پارەدانێکی تۆمار کرد", "سجّل %1 دفعة"},
    {"%1 asked for a change", "%1 داوای گۆڕانکارییەکی کرد", "طلب %1 تغييراً"},
    {"%1 added a debt", "%1 قەرزێکی زیاد کرد", "أضاف %1 ديناً"},
    {"%1 sent you a friend request", "%1 داواکاری هاوڕێیەتی بۆ ناردیت", "أرسل إليك %1 طلب صداقة"},
    {"%1 wants to hand a debt to you", "%1 دەیەوێت قەرزێک بداتە دەست تۆ", "يريد %1 أن يسلّمك ديناً"},
    {"A payment is due today", "پارەدانێک ئەمڕۆ کاتی دانەوەیەتی", "دفعة مستحقة اليوم"},
    {"Your day at the shop", "ڕۆژەکەت لە دوکان", "يومك في المتجر"},
    {"%1 confirmed your payment", "%1 پارەدانەکەی تۆی پشتڕاست کردەوە", "أكّد %1 دفعتك"},
    {"%1 accepted your friend request", "%1 داواکاری هاوڕێیەتییەکەی تۆی پەسەند کرد", "قبل %1 طلب صداقتك"},
    {"New: export reports as PDF", "نوێ: ڕاپۆرتەکان وەک PDF دەربهێنە", "جديد: صدّر التقارير بصيغة PDF"},
    {"A debt is no longer there", "قەرزێک چیتر نەماوە", "دين لم يعد موجوداً"},
    {"You reached your plan's limit", "گەیشتیتە سنووری پلانەکەت", "بلغتَ حدّ خطتك"},
    {"Your account was updated", "هەژمارەکەت نوێ کرایەوە", "تم تحديث حسابك"},
    {"%1 accepted %2", "%1 %2ی پەسەند کرد", "قبل %1 %2"},
    {"%1 declined a payment", "%1 پارەدانێکی ڕەتکردەوە", "رفض %1 دفعة"},
    {"%1 accepted your change", "%1 گۆڕانکارییەکەی تۆی پەسەند کرد", "قبل %1 تغييرك"},
    {"A payment is overdue", "پارەدانێک دواکەوتووە", "دفعة متأخرة"},
    {"%1 is settled", "%1 تەواو دراوەتەوە", "تمت تسوية %1"},
    {"Your month in Kivora", "مانگەکەت لە کیڤۆرا", "شهرك في كيفورا"},
    {"We updated our privacy policy", "سیاسەتی تایبەتێتیمان نوێ کردەوە", "حدّثنا سياسة الخصوصية"},
    {"%1 declined your change", "%1 گۆڕانکارییەکەی تۆی ڕەتکردەوە", "رفض %1 تغييرك"},
    {"A payment is due in 3 days", "پارەدانێک دوای 3 ڕۆژ کاتی دانەوەیەتی", "دفعة مستحقة خلال 3 أيام"},
    {"A message from an older version", "نامەیەک لە وەشانێکی کۆنترەوە", "رسالة من إصدار أقدم"},
    {"%1 declined %2", "%1 %2ی ڕەتکردەوە", "رفض %1 %2"},
    {"Your plan renews in 3 days", "پلانەکەت دوای 3 ڕۆژ نوێ دەبێتەوە", "تتجدد خطتك خلال 3 أيام"},
    {"Your sign-in was used on a new PC", "چوونەژوورەوەکەت لەسەر کۆمپیوتەرێکی نوێ بەکارهات",
     "استُخدم تسجيل دخولك على حاسوب جديد"},
    {"%1 handed a debt to you", "%1 قەرزێکی دایە دەست تۆ", "سلّمك %1 ديناً"},
    {"Our terms of use changed", "مەرجەکانی بەکارهێنانمان گۆڕان", "تغيّرت شروط الاستخدام"},
    {"%1 asked to delete a debt", "%1 داوای سڕینەوەی قەرزێکی کرد", "طلب %1 حذف دين"},
    {"A payment is due tomorrow", "پارەدانێک سبەی کاتی دانەوەیەتی", "دفعة مستحقة غداً"},
    {"Welcome to Kivora", "بەخێربێیت بۆ کیڤۆرا", "مرحباً بك في كيفورا"},
    // Notifications: bodies
    {"%1 recorded a payment of %2 on %3. Confirm it when it arrives.",
     "%1 پارەدانێکی %2ی لەسەر %3 تۆمار کرد. کاتێک گەیشت پشتڕاستی بکەرەوە.",
     "سجّل %1 دفعة بقيمة %2 على %3. أكّدها عند وصولها."},
    {"%1 wants to move the due date of %2 to the 15th.", "%1 دەیەوێت ڕۆژی دانەوەی %2 بگوازێتەوە بۆ 15ی مانگ.",
     "يريد %1 نقل تاريخ استحقاق %2 إلى يوم 15."},
    {"%1: %2 in 6 installments. It waits for your answer.", "%1: %2 بە 6 قیست. چاوەڕێی وەڵامی تۆیە.",
     "%1: %2 على 6 أقساط. بانتظار ردّك."},
    {"Accept it to record debts together.", "پەسەندی بکە بۆ ئەوەی پێکەوە قەرز تۆمار بکەن.", "اقبله لتسجّلا الديون معاً."},
    {"%1 would move to you. Review it before you accept.", "%1 دەگوازرێتەوە بۆ تۆ. پێش پەسەندکردن سەیری بکە.",
     "سينتقل %1 إليك. راجعه قبل أن تقبل."},
    {"%1: %2 from %3 is due today.", "%1: %2 لە %3 ئەمڕۆ کاتی دانەوەیەتی.", "%1: %2 من %3 مستحق اليوم."},
    {"Given on credit today: %1. Collected: %2.", "ئەمڕۆ بە قەرز دراوە: %1. کۆکراوەتەوە: %2.",
     "المُعطى بالدين اليوم: %1. المُحصَّل: %2."},
    {"Your payment of %1 on %2 is confirmed.", "پارەدانەکەی %1ی تۆ لەسەر %2 پشتڕاست کرایەوە.",
     "تم تأكيد دفعتك البالغة %1 على %2."},
    {"You can now record debts with %1.", "ئێستا دەتوانیت لەگەڵ %1 قەرز تۆمار بکەیت.",
     "يمكنك الآن تسجيل الديون مع %1."},
    {"Every report now has a PDF you can print or send.",
     "ئێستا هەموو ڕاپۆرتێک PDFـێکی هەیە کە دەتوانیت چاپی بکەیت یان بینێریت.",
     "أصبح لكل تقرير ملف PDF يمكنك طباعته أو إرساله."},
    {"%1 was removed by the other party.", "%1 لەلایەن لایەنەکەی ترەوە لابرا.", "أزال الطرف الآخر %1."},
    {"Free plans lend to 5 people at once. See what the plan offers.",
     "پلانی بێبەرامبەر لە یەک کاتدا بە 5 کەس قەرز دەدات. سەیری ئەوە بکە کە پلانەکە پێشکەشی دەکات.",
     "تتيح الخطة المجانية الإقراض لـ 5 أشخاص في وقت واحد. اطّلع على ما تقدمه الخطة."},
    {"The Kivora team confirmed your phone number.", "تیمی کیڤۆرا ژمارە تەلەفۆنەکەتی پشتڕاست کردەوە.",
     "أكّد فريق كيفورا رقم هاتفك."},
    {"The debt is active now.", "قەرزەکە ئێستا چالاکە.", "الدين نشط الآن."},
    {"The payment of %1 was not confirmed.", "پارەدانی %1 پشتڕاست نەکرایەوە.", "لم يتم تأكيد الدفعة البالغة %1."},
    {"%1 now ends on the 20th.", "%1 ئێستا لە 20ی مانگ کۆتایی دێت.", "ينتهي %1 الآن يوم 20."},
    {"%1: %2 from %3 was due 4 days ago.", "%1: %2 لە %3 پێش 4 ڕۆژ کاتی دانەوەی بوو.",
     "%1: %2 من %3 كان مستحقاً قبل 4 أيام."},
    {"%1 paid the last %2.", "%1 دوایین %2ی دا.", "دفع %1 آخر %2."},
    {"3 debts paid off, 9 payments on time.", "3 قەرز تەواو دراونەتەوە، 9 پارەدان لە کاتی خۆیدا.",
     "تم سداد 3 ديون، و9 دفعات في موعدها."},
    {"2 debts paid off, 6 payments on time.", "2 قەرز تەواو دراونەتەوە، 6 پارەدان لە کاتی خۆیدا.",
     "تم سداد دينين، و6 دفعات في موعدها."},
    {"Read what changed and why.", "بخوێنەرەوە چی گۆڕا و بۆچی.", "اقرأ ما الذي تغيّر ولماذا."},
    {"%1: %2 paid. Confirm it when it arrives.", "%1: %2 درا. کاتێک گەیشت پشتڕاستی بکەرەوە.",
     "%1: تم دفع %2. أكّدها عند وصولها."},
    {"%1: %2 paid.", "%1: %2 درا.", "%1: تم دفع %2."},
    {"%1 keeps its schedule.", "%1 خشتەکەی خۆی دەهێڵێتەوە.", "يحتفظ %1 بجدوله."},
    {"%1: %2 from %3.", "%1: %2 لە %3.", "%1: %2 من %3."},
    {"Open the app to see what changed.", "ئەپەکە بکەرەوە بۆ ئەوەی ببینیت چی گۆڕاوە.",
     "افتح التطبيق لترى ما الذي تغيّر."},
    {"Your payment of %1 is confirmed.", "پارەدانەکەی %1ی تۆ پشتڕاست کرایەوە.", "تم تأكيد دفعتك البالغة %1."},
    {"The debt was not accepted.", "قەرزەکە پەسەند نەکرا.", "لم يُقبل الدين."},
    {"Nothing to do: it renews on its own.", "پێویست بە هیچ ناکات: خۆی نوێ دەبێتەوە.",
     "لا شيء عليك فعله: تتجدد تلقائياً."},
    {"If it was not you, remove the device.", "ئەگەر تۆ نەبوویت، ئامێرەکە لاببە.", "إن لم تكن أنت، فأزل الجهاز."},
    {"Review the transfer before you accept.", "پێش پەسەندکردن سەیری گواستنەوەکە بکە.", "راجع النقل قبل أن تقبل."},
    {"The new terms apply from next month.", "مەرجە نوێیەکان لە مانگی داهاتووەوە جێبەجێ دەکرێن.",
     "تسري الشروط الجديدة من الشهر القادم."},
    {"%1 wants to remove %2.", "%1 دەیەوێت %2 لاببات.", "يريد %1 إزالة %2."},
    {"%1: %2 to %3.", "%1: %2 بۆ %3.", "%1: %2 إلى %3."},
    {"Record what friends owe you and what you owe them.",
     "ئەوەی هاوڕێکانت قەرزاری تۆن و ئەوەی تۆ قەرزاری ئەوانیت تۆمار بکە.", "سجّل ما يدين لك به أصدقاؤك وما تدين لهم به."},
    // What the other side did, as notifications
    {"%1 waits for your answer.", "%1 چاوەڕێی وەڵامی تۆیە.", "%1 بانتظار ردّك."},
    {"%1: %2. It waits for your answer.", "%1: %2. چاوەڕێی وەڵامی تۆیە.", "%1: %2. بانتظار ردّك."},
    {"%1 reminded you of %2", "%1 %2ی بیر خستیتەوە", "ذكّرك %1 بـ%2"},
    {"%1 rejected a charge of %2", "%1 قەرزێکی زیادەی %2ی ڕەتکردەوە", "رفض %1 مبلغاً إضافياً بقيمة %2"},
    {"%1 took over %2", "%1 %2ی وەرگرت", "تولّى %1 %2"},
    {"The debt is between you and them now.", "ئێستا قەرزەکە لە نێوان تۆ و ئەواندایە.", "الدين الآن بينك وبينه."},
    {"The debt stays as it is.", "قەرزەکە وەک خۆی دەمێنێتەوە.", "يبقى الدين كما هو."},
    {"%1 joined through your link", "%1 لە ڕێگەی بەستەرەکەتەوە هاتە ناوەوە", "انضم %1 عبر رابطك"},
    // Transfers, payment codes and the account
    {"The transfer is waiting for your answer.", "گواستنەوەکە چاوەڕێی وەڵامی تۆیە.", "النقل بانتظار ردّك."},
    {"Transfer requested.", "داوای گواستنەوەکە نێردرا.", "تم طلب النقل."},
    {"This debt cannot be moved.", "ئەم قەرزە ناگوازرێتەوە.", "لا يمكن نقل هذا الدين."},
    {"Name a friend or an invitee, not both.", "هاوڕێیەک یان کەسێکی بانگهێشتکراو دیاری بکە، نەک هەردووکیان.",
     "حدّد صديقاً أو مدعواً، لا كليهما."},
    {"Your account will be deleted in 30 days.", "هەژمارەکەت دوای ٣٠ ڕۆژ دەسڕدرێتەوە.", "سيُحذف حسابك بعد 30 يوماً."},
    {"Your account will not be deleted.", "هەژمارەکەت ناسڕدرێتەوە.", "لن يُحذف حسابك."},
    {"Your account is already scheduled for deletion.", "هەژمارەکەت پێشتر بۆ سڕینەوە دیاریکراوە.",
     "حسابك مُجدول للحذف من قبل."},
    {"Your account is not scheduled for deletion.", "هەژمارەکەت بۆ سڕینەوە دیاری نەکراوە.", "حسابك غير مُجدول للحذف."},
    {"Payment recorded.", "پارەدانەکە تۆمار کرا.", "تم تسجيل الدفعة."},
    {"Show this code to the payer.", "ئەم کۆدە پیشانی پارەدەرەکە بدە.", "اعرض هذا الرمز على الدافع."},
    {"This code has expired.", "ئەم کۆدە بەسەرچووە.", "انتهت صلاحية هذا الرمز."},
    {"This code is for somebody else.", "ئەم کۆدە بۆ کەسێکی ترە.", "هذا الرمز لشخص آخر."},
    {"This code was already used.", "ئەم کۆدە پێشتر بەکارهاتووە.", "تم استخدام هذا الرمز من قبل."},
    {"This is not a payment code.", "ئەمە کۆدی پارەدان نییە.", "هذا ليس رمز دفع."},
    {"No such payment code.", "ئەم کۆدی پارەدانە نییە.", "رمز الدفع هذا غير موجود."},
    {"Only the lender of an active debt takes a payment by QR.", "تەنها قەرزدەری قەرزێکی چالاک بە QR پارە وەردەگرێت.",
     "لا يستلم الدفع عبر QR إلا مُقرض دين نشط."},
    {"The amount must be a decimal text in the debt's currency.", "بڕەکە دەبێت ژمارەیەک بێت بە دراوی قەرزەکە.",
     "يجب أن يكون المبلغ رقماً بعملة الدين."},
    {"You cannot remind anyone of this debt.", "ناتوانیت کەس بەم قەرزە بیر بخەیتەوە.",
     "لا يمكنك تذكير أحد بهذا الدين."},
    {"You reminded them recently.", "ماوەیەکی کەم لەمەوبەر بیرت خستنەوە.", "ذكّرتهم مؤخراً."},
    {"Only the debt's creator handles its invitation.", "تەنها دروستکەری قەرزەکە بانگهێشتەکەی بەڕێوە دەبات.",
     "لا يتولى الدعوة إلا منشئ الدين."},
    {"Only the two people of this debt can open it.", "تەنها دوو کەسەکەی ئەم قەرزە دەتوانن بیکەنەوە.",
     "لا يفتح هذا الدين إلا طرفاه."},
    {"No such link.", "ئەم بەستەرە نییە.", "هذا الرابط غير موجود."},
    {"No such entry on this debt.", "ئەم تۆمارە لەم قەرزەدا نییە.", "هذا القيد غير موجود في هذا الدين."},
    {"A request is already waiting on this.", "داواکارییەک پێشتر لەسەر ئەمە چاوەڕێیە.",
     "هناك طلب بانتظار الرد على هذا من قبل."},
    {"The change could not be applied.", "گۆڕانکارییەکە جێبەجێ نەکرا.", "تعذّر تطبيق التغيير."},
    {"Some fields are not valid.", "هەندێک خانە دروست نین.", "بعض الحقول غير صالحة."},
    {"Too many downloads. Try again later.", "داگرتن زۆر بوو. دواتر دووبارە هەوڵ بدەرەوە.",
     "تنزيلات كثيرة جداً. حاول لاحقاً."},
    {"Too many requests.", "داواکارییەکان زۆر بوون.", "طلبات كثيرة جداً."},
    // Friends, devices, notifications and reports
    {"Friend request sent.", "داواکاری هاوڕێیەتی نێردرا.", "تم إرسال طلب الصداقة."},
    {"You are now friends.", "ئێستا هاوڕێن.", "أصبحتما صديقين."},
    {"You are already friends.", "پێشتر هاوڕێن.", "أنتما صديقان من قبل."},
    {"You are not friends.", "هاوڕێ نین.", "لستما صديقين."},
    {"Friend removed.", "هاوڕێکە لابرا.", "تمت إزالة الصديق."},
    {"Blocked.", "بلۆک کرا.", "تم الحظر."},
    {"Unblocked.", "بلۆکەکە لابرا.", "تم إلغاء الحظر."},
    {"This person is not blocked.", "ئەم کەسە بلۆک نەکراوە.", "هذا الشخص غير محظور."},
    {"This person isn't available.", "ئەم کەسە بەردەست نییە.", "هذا الشخص غير متاح."},
    {"This request was already answered.", "ئەم داواکارییە پێشتر وەڵام دراوەتەوە.", "تم الرد على هذا الطلب من قبل."},
    {"No such request.", "ئەم داواکارییە نییە.", "هذا الطلب غير موجود."},
    {"No such customer.", "ئەم کڕیارە نییە.", "هذا العميل غير موجود."},
    {"No such device.", "ئەم ئامێرە نییە.", "هذا الجهاز غير موجود."},
    {"Device name saved.", "ناوی ئامێرەکە پاشەکەوت کرا.", "تم حفظ اسم الجهاز."},
    {"The device was signed out.", "ئامێرەکە دەرکرا.", "تم تسجيل خروج الجهاز."},
    {"Every other device was signed out.", "هەموو ئامێرەکانی تر دەرکران.", "تم تسجيل خروج كل الأجهزة الأخرى."},
    {"Use sign out for this device.", "بۆ ئەم ئامێرە چوونەدەرەوە بەکاربهێنە.", "استخدم تسجيل الخروج لهذا الجهاز."},
    {"You have a new QR code.", "کۆدێکی QRی نوێت هەیە.", "لديك رمز QR جديد."},
    {"Thanks for sharing.", "سوپاس بۆ هاوبەشکردن.", "شكراً لمشاركتك."},
    {"Choose where you heard of Kivora.", "هەڵبژێرە لە کوێ ناوی کیڤۆرات بیست.", "اختر أين سمعت عن كيفورا."},
    {"All caught up.", "هەمووی خوێندرایەوە.", "تمت قراءة كل شيء."},
    {"This notification is no longer available.", "ئەم ئاگادارکردنەوەیە چیتر بەردەست نییە.",
     "هذا الإشعار لم يعد متاحاً."},
    {"This setting cannot be changed right now.", "ئێستا ئەم ڕێکخستنە ناگۆڕدرێت.", "لا يمكن تغيير هذا الإعداد الآن."},
    {"The settings must be an object.", "ڕێکخستنەکان دەبێت شتێکی تەواو بن.", "يجب أن تكون الإعدادات كائناً."},
    {"Something went wrong.", "هەڵەیەک ڕوویدا.", "حدث خطأ ما."},
    {"Try again in a moment.", "تۆزێکی تر دووبارە هەوڵ بدەرەوە.", "حاول مرة أخرى بعد لحظة."},
    {"No such report.", "ئەم ڕاپۆرتە نییە.", "هذا التقرير غير موجود."},
    {"The friend field is required.", "خانەی هاوڕێ پێویستە.", "حقل الصديق مطلوب."},
    {"The format must be a5 or a6.", "قەبارەکە دەبێت a5 یان a6 بێت.", "يجب أن يكون المقاس a5 أو a6."},
    {"No such picture.", "ئەم وێنەیە نییە.", "هذه الصورة غير موجودة."},
    {"Request has expired.", "داواکارییەکە بەسەرچووە.", "انتهت صلاحية الطلب."},
    // Home banners
    {"Reports are here", "ڕاپۆرتەکان گەیشتن", "التقارير متاحة الآن"},
    {"See who owes what, month by month, and save it as a PDF.",
     "ببینە کێ قەرزاری چییە، مانگ بە مانگ، و وەک PDF هەڵیبگرە.", "اعرف من يدين بماذا، شهراً بشهر، واحفظه بصيغة PDF."},
    {"Invite a friend", "هاوڕێیەک بانگهێشت بکە", "ادعُ صديقاً"},
    // Plans
    {"Free", "بێبەرامبەر", "مجاني"},
    {"Welcome", "بەخێرهاتن", "الترحيب"},
};

// Maps each English text to its row. A lookup with value() gives a null pointer for an unknown
// text, which say() relies on to tell that there is no translation.
const QHash<QString, const Text*>& table() {
    // A function-local static: the lambda runs once, on the first call, and the language
    // guarantees that even when several threads arrive together. Nothing changes the hash
    // afterwards.
    static const QHash<QString, const Text*> byEnglish = [] {
        QHash<QString, const Text*> out;
        // The loop variable has to stay a reference, since its address is stored: a copy would
        // leave pointers to a variable that is gone after each round. The rows themselves live as
        // long as the program. If two rows had the same English, insert() would keep the later
        // one.
        for (const Text& t : kTexts) out.insert(QString::fromUtf8(t.en), &t);
        return out;
    }();
    return byEnglish;
}

// Words a waiting time for tooManyAttempts(), in seconds below one minute and in whole minutes
// from there on: 59 gives "59 seconds", 60 gives "1 minute" and 90 gives "2 minutes".
QString waitOf(DemoLanguage language, int seconds) {
    // Rounds up, so that the reader is not told to come back too early: 61 seconds become (61 +
    // 59) / 60 = 2 minutes, while exactly 120 become 179 / 60 = 2.
    const int minutes = (seconds + 59) / 60;
    const bool inMinutes = seconds >= 60;
    // Zero and negative seconds read as 1, so the text does not promise a wait of "0 seconds".
    // This also covers a Retry-After value that is not a number, which toInt() turns into 0.
    const int n = inMinutes ? minutes : std::max(1, seconds);
    switch (language) {
    case DemoLanguage::ckb:
        // The Kurdish noun has the same form after every number, so no case for 1 is needed here,
        // unlike in the other two languages.
        return QStringLiteral("%1 %2").arg(n).arg(inMinutes ? QStringLiteral("خولەک") : QStringLiteral("چرکە"));
    case DemoLanguage::ar:
        // Two forms are used, one for exactly 1 and one for all other counts. The singular for
        // minutes is reached from 60 seconds alone, as 61 already rounds up to 2.
        return QStringLiteral("%1 %2").arg(n).arg(inMinutes
                                                      ? (n == 1 ? QStringLiteral("دقيقة") : QStringLiteral("دقائق"))
                                                      : (n == 1 ? QStringLiteral("ثانية") : QStringLiteral("ثوانٍ")));
    // English leaves the switch and is worded below it, which also gives the function a return
    // value after the switch. With no default label, a compiler can warn here when a language is
    // added to the enum.
    case DemoLanguage::en: break;
    }
    return QStringLiteral("%1 %2").arg(n).arg(inMinutes
                                                  ? (n == 1 ? QStringLiteral("minute") : QStringLiteral("minutes"))
                                                  : (n == 1 ? QStringLiteral("second") : QStringLiteral("seconds")));
}

// The Unicode marks FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE. They do two jobs: on screen
// they keep a Latin name or an amount from disturbing the order of a right-to-left sentence, and
// in say() they show where each value begins and ends. Removing them from composed sentences would
// therefore break the translation as well as the layout.
constexpr QChar kFsi(0x2068), kPdi(0x2069);

// The pattern with %1 … %9 replaced by the values, which are never read for placeholders themselves.
QString fill(const QString& pattern, const QStringList& values) {
    // The result is built in one pass over the pattern instead of by chained arg() calls, which
    // would search the values already inserted. With the pattern "%1 borrowed %2" and the values
    // "A%2" and "5", the result is "A%2 borrowed 5".
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // Reads a single digit after the percent sign, so "%10" means value 1 followed by a zero.
        // The size check comes first to keep a percent sign at the very end from reading past the
        // pattern, and digitValue() gives -1 for a character that is no digit, as in "5% off".
        const int n = i + 1 < pattern.size() && pattern[i] == u'%' ? pattern[i + 1].digitValue() : -1;
        // Placeholders count from 1 and the list from 0. "%0" and numbers beyond the list fall to
        // the other branch and are copied as they stand, so a pattern filled with an empty list
        // comes back unchanged.
        if (n >= 1 && n <= values.size()) {
            out += values[n - 1];
            // Steps over the digit; the loop's own increment then moves past it to the next
            // character.
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace

// Makes the English form of a sentence with values in it, in the shape say() can take apart again.
// Sentences with values should be made here and not with arg(): without the marks, the name or
// amount would become part of the lookup key and no row would match.
QString composeSentence(const QString& englishTemplate, const QStringList& values) {
    QStringList isolated;
    // Each value gets its own pair of marks, even an empty one, so the count of marked pieces
    // equals the count of placeholders. A value must not contain a closing mark itself, because
    // say() ends a value at the first one it meets.
    for (const QString& v : values) isolated << kFsi + v + kPdi;
    return fill(englishTemplate, isolated);
}

// Picks the first language in the Accept-Language header that the demo service speaks. The order
// of the list decides and the quality weights are ignored: "ar;q=0.2, en;q=0.9" gives Arabic.
DemoLanguage languageOf(const RecordedRequest& r) {
    // A request without the header is handled as an empty list and ends at the English fallback.
    // Lower case is needed because the comparisons below are exact, so "CKB" and "ckb" count as
    // the same.
    const QByteArray header = r.header("accept-language").value_or(QByteArray()).toLower();
    for (QByteArray item : header.split(',')) {
        // Cuts off a weight such as ";q=0.8" and the space that usually follows a comma. value(0)
        // returns an empty array instead of failing when there is no such part.
        item = item.split(';').value(0).trimmed();
        // Drops the region or script, with either separator: "ar-IQ" and "ar_IQ" both become "ar".
        const QByteArray base = item.split('-').value(0).split('_').value(0);
        // The general code "ku" is answered with the same texts as "ckb", the one kind of Kurdish
        // in the table.
        if (base == "ckb" || base == "ku") return DemoLanguage::ckb;
        if (base == "ar") return DemoLanguage::ar;
        // Looks redundant beside the fallback below, but it ends the search: without it, "en, ar"
        // would skip English and answer in Arabic. A language that is not spoken here is passed
        // over, so "fr, ar" does give Arabic.
        if (base == "en") return DemoLanguage::en;
    }
    // Reached when no item of the list is known, for example with "fr, de".
    return DemoLanguage::en;
}

// The same choice for a single language code instead of a header, with no list or weights to read.
// The rules for regions, letter case and "ku" match the overload above, and the two should be
// changed together.
DemoLanguage languageOf(const QString& code) {
    const QString base = code.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
    if (base == u"ckb" || base == u"ku") return DemoLanguage::ckb;
    // Everything else, including an empty code, means English; there is no error for an unknown
    // one.
    return base == u"ar" ? DemoLanguage::ar : DemoLanguage::en;
}

// Translates one finished English sentence. A bare template also works: with no marked values in
// it, its row is found directly and the "%1" in the translation stays for the caller to fill.
QString say(DemoLanguage language, const QString& english) {
    // English needs no lookup, and the sentence keeps the marks around its values.
    if (language == DemoLanguage::en) return english;
    // A composed sentence: its template has a placeholder where each isolated value stands.
    QString key;
    // Holds the cut-out values in the order in which they stand in the sentence; the position in
    // this list, counted from 1, becomes the placeholder number.
    QStringList values;
    for (qsizetype i = 0; i < english.size(); ++i) {
        // An opening mark without a closing one after it gives -1, just like an ordinary
        // character, so it is copied into the key and the loop goes on.
        const qsizetype end = english[i] == kFsi ? english.indexOf(kPdi, i) : -1;
        if (end < 0) {
            key += english[i];
            continue;
        }
        // Takes the value together with both marks, hence the + 1. That way the translated
        // sentence is isolated in the same manner, and it needs no second wrapping.
        values << english.mid(i, end - i + 1);
        key += u'%' + QString::number(values.size());
        // Continues at the closing mark, which the loop's increment then passes, so nothing of the
        // value enters the key.
        i = end;
    }
    const Text* t = table().value(key);
    // A text with no row is returned as it came, marks included. This lets names, free text and
    // sentences that are already translated pass through, but it also means that a missing or
    // mistyped row shows up only as English on the screen.
    if (!t) return english;
    // The values go into the translation by number. They are not translated themselves, so a title
    // or amount reads the same in every language.
    return fill(QString::fromUtf8(language == DemoLanguage::ckb ? t->ckb : t->ar), values);
}

// The message for an answer with status 429. It is worded here and not in the table because the
// unit and its singular or plural depend on the number: 45 seconds end in "45 seconds" and 90 in
// "2 minutes".
QString tooManyAttempts(DemoLanguage language, int seconds) {
    // Worded in the same language as the sentence around it, since number and noun are put in as
    // one piece.
    const QString wait = waitOf(language, seconds);
    switch (language) {
    case DemoLanguage::ckb: return QStringLiteral("هەوڵەکان زۆر بوون. دوای %1 دووبارە هەوڵ بدەرەوە.").arg(wait);
    case DemoLanguage::ar: return QStringLiteral("محاولات كثيرة جداً. حاول مرة أخرى بعد %1.").arg(wait);
    case DemoLanguage::en: break;
    }
    return QStringLiteral("Too many attempts. Try again in %1.").arg(wait);
}

// Rewrites a finished answer in place for its reader. Only the top-level "message" and the texts
// under "errors" are touched; other text in the body passes through unchanged. It has to run after
// the status and headers are set, because both decide what happens here.
void localize(Answer& answer, DemoLanguage language) {
    // Leaves PDFs, pictures and other non-JSON bodies alone. The test reads the value of the first
    // header whatever its name, so a JSON answer has to list its content type first, or carry no
    // headers at all, to be translated.
    if (!answer.headers.isEmpty() && !answer.headers.first().second.startsWith("application/json")) return;
    // The last argument turns exceptions off: an empty or broken body gives a discarded value,
    // which is not an object and so leaves through the next line with its bytes untouched. The
    // ordered JSON type keeps the fields in their original order when the body is written again.
    json body = json::parse(answer.body.constBegin(), answer.body.constEnd(), nullptr, false);
    if (!body.is_object()) return;
    // Passes anything that is not a string back as it is, so a null message stays null. The
    // conversions between std::string and QString both use UTF-8, which the Kurdish and Arabic
    // letters need.
    const auto translated = [language](const json& text) {
        return text.is_string() ? json(say(language, QString::fromStdString(text.get<std::string>())).toStdString())
                                : text;
    };
    // The check matters because operator[] would add a null "message" to an object that has none.
    if (body.contains("message")) body["message"] = translated(body["message"]);
    // Expects the form {"field": ["text", …]}. The field names are left as they are for the client
    // to match, and a field whose value is not a list is skipped.
    if (auto errors = body.find("errors"); errors != body.end() && errors->is_object())
        for (auto& [field, list] : errors->items())
            if (list.is_array())
                for (auto& text : list) text = translated(text);
    // Comes after the general translation on purpose, as it replaces that message, in English too,
    // with one that names the wait from the Retry-After header. A body without a message gains one
    // here. When the header is absent, the message translated above remains.
    if (answer.status == 429)
        for (const auto& [name, value] : answer.headers)
            if (name.compare("retry-after", Qt::CaseInsensitive) == 0)
                body["message"] = tooManyAttempts(language, value.toInt()).toStdString();
    // Written without extra spaces, so even an English answer can differ in its bytes from the
    // body that came in, though not in its content.
    answer.body = QByteArray::fromStdString(body.dump());
}

}  // namespace fake_api
