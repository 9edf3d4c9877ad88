#include "tests/support/fake_api/demo_texts.h"

#include <QHash>

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

struct Text {
    const char* en;
    const char* ckb;
    const char* ar;
};

// Every text the demo service sends, in its three languages.
const Text kTexts[] = {
    // Sign-in, codes and the account
    {"These details don't match an account.", "ئەم زانیاریانە لەگەڵ هیچ هەژمارێک ناگونجێن.", "هذه البيانات لا تطابق أي حساب."},
    {"No account uses this address or number.", "هیچ هەژمارێک ئەم ناونیشان یان ژمارەیە بەکارناهێنێت.",
     "لا يوجد حساب يستخدم هذا العنوان أو الرقم."},
    {"This code has expired. Ask for a new one.", "ئەم کۆدە بەسەرچووە. داوای کۆدێکی نوێ بکە.",
     "انتهت صلاحية هذا الرمز. اطلب رمزاً جديداً."},
    {"This code is not correct.", "ئەم کۆدە دروست نییە.", "هذا الرمز غير صحيح."},
    {"The password must be at least 8 characters.", "وشەی نهێنی دەبێت لانیکەم ٨ پیت بێت.",
     "يجب أن تتكون كلمة المرور من 8 أحرف على الأقل."},
    {"The passwords don't match.", "وشە نهێنییەکان وەک یەک نین.", "كلمتا المرور غير متطابقتين."},
    {"Your password was changed.", "وشەی نهێنییەکەت گۆڕدرا.", "تم تغيير كلمة المرور."},
    {"The username is required.", "ناوی بەکارهێنەر پێویستە.", "اسم المستخدم مطلوب."},
    {"The username has already been taken.", "ئەم ناوی بەکارهێنەرە پێشتر گیراوە.", "اسم المستخدم هذا مستخدم من قبل."},
    {"The email has already been taken.", "ئەم ئیمەیڵە پێشتر بەکارهاتووە.", "هذا البريد الإلكتروني مستخدم من قبل."},
    {"The phone has already been taken.", "ئەم ژمارە تەلەفۆنە پێشتر بەکارهاتووە.", "رقم الهاتف هذا مستخدم من قبل."},
    {"Give an e-mail address or a phone number.", "ئیمەیڵێک یان ژمارە تەلەفۆنێک بنووسە.",
     "أدخل بريداً إلكترونياً أو رقم هاتف."},
    {"The sign-in could not be confirmed.", "چوونەژوورەوەکە پشتڕاست نەکرایەوە.", "تعذّر تأكيد تسجيل الدخول."},
    {"This username is taken.", "ئەم ناوی بەکارهێنەرە گیراوە.", "اسم المستخدم هذا مأخوذ."},
    {"Nice, this username is free.", "باشە، ئەم ناوی بەکارهێنەرە بەردەستە.", "رائع، اسم المستخدم هذا متاح."},
    {"A username has at least 3 characters.", "ناوی بەکارهێنەر لانیکەم ٣ پیتە.", "يتكون اسم المستخدم من 3 أحرف على الأقل."},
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
    {"Debt accepted.", "قەرزەکە پەسەندکرا.", "تم قبول الدين."},
    {"Entry recorded.", "تۆمارەکە نووسرا.", "تم تسجيل القيد."},
    {"Reminder sent.", "بیرخستنەوەکە نێردرا.", "تم إرسال التذكير."},
    {"Done.", "تەواو.", "تم."},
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
    {"The body must be a JSON object.", "ناوەڕۆکی داواکارییەکە دەبێت ئۆبجێکتی JSON بێت.", "يجب أن يكون المحتوى كائن JSON."},
    {"The version field is required.", "خانەی وەشان پێویستە.", "حقل الإصدار مطلوب."},
    {"The action field is required.", "خانەی کردار پێویستە.", "حقل الإجراء مطلوب."},
    {"The amount and first due date are required.", "بڕ و یەکەم ڕۆژی دانەوە پێویستن.",
     "المبلغ وتاريخ الاستحقاق الأول مطلوبان."},
    {"attachment_ids must be a list.", "attachment_ids دەبێت لیست بێت.", "يجب أن تكون attachment_ids قائمة."},
    // Activity sentences
    {"Aram Karim recorded a payment of 250,000 IQD", "Aram Karim پارەدانێکی 250,000 IQD تۆمار کرد", "سجّل Aram Karim دفعة بقيمة 250,000 IQD"},
    {"Karwan Salih asked you to accept 900,000 IQD", "Karwan Salih داوای لێکردیت 900,000 IQD پەسەند بکەیت", "طلب منك Karwan Salih قبول 900,000 IQD"},
    {"An installment of $200.00 is overdue", "قیستێکی $200.00 دواکەوتووە", "قسط بقيمة $200.00 متأخر"},
    {"Nasreen Ali Store added 2 photos", "Nasreen Ali Store دوو وێنەی زیاد کرد", "أضاف Nasreen Ali Store صورتين"},
    {"Dilan Hassan confirmed your payment of $200.00", "Dilan Hassan پارەدانەکەی $200.00ی تۆی پشتڕاست کردەوە", "أكّد Dilan Hassan دفعتك بقيمة $200.00"},
    {"Nasreen Ali Store asked to extend the due date", "Nasreen Ali Store داوای درێژکردنەوەی ڕۆژی دانەوەی کرد", "طلب Nasreen Ali Store تمديد تاريخ الاستحقاق"},
    {"Nasreen Ali asked to extend the due date", "Nasreen Ali داوای درێژکردنەوەی ڕۆژی دانەوەی کرد", "طلبت Nasreen Ali تمديد تاريخ الاستحقاق"},
    {"Hawre Omar accepted the debt of 185,000 IQD", "Hawre Omar قەرزی 185,000 IQDی پەسەند کرد", "قبل Hawre Omar الدين البالغ 185,000 IQD"},
    {"Shirin Ahmed lent you $150.00", "Shirin Ahmed $150.00ی بە قەرز پێدایت", "أقرضتك Shirin Ahmed مبلغ $150.00"},
    {"Aram Karim accepted the new due date", "Aram Karim ڕۆژی دانەوەی نوێی پەسەند کرد", "قبل Aram Karim تاريخ الاستحقاق الجديد"},
    {"Hawre Omar recorded a charge of 30,000 IQD", "Hawre Omar قەرزێکی زیادەی 30,000 IQD تۆمار کرد", "سجّل Hawre Omar مبلغاً إضافياً بقيمة 30,000 IQD"},
    {"Karwan Salih removed a photo", "Karwan Salih وێنەیەکی لابرد", "أزال Karwan Salih صورة"},
    {"Installment 3 of $200.00 was paid", "قیستی سێیەم بە $200.00 درا", "تم دفع القسط الثالث بقيمة $200.00"},
    {"Shirin Ahmed rejected a payment of $50.00", "Shirin Ahmed پارەدانێکی $50.00ی ڕەتکردەوە", "رفضت Shirin Ahmed دفعة بقيمة $50.00"},
    {"Aram Karim changed the title to Car repair", "Aram Karim ناونیشانەکەی گۆڕی بۆ Car repair", "غيّر Aram Karim العنوان إلى Car repair"},
    {"Nasreen Ali Store recorded a charge of 75,000 IQD", "Nasreen Ali Store قەرزێکی زیادەی 75,000 IQD تۆمار کرد", "سجّل Nasreen Ali Store مبلغاً إضافياً بقيمة 75,000 IQD"},
    {"Hawre Omar declined the new amount", "Hawre Omar بڕە نوێیەکەی ڕەتکردەوە", "رفض Hawre Omar المبلغ الجديد"},
    {"Karwan Salih accepted the debt of 1,200,000 IQD", "Karwan Salih قەرزی 1,200,000 IQDی پەسەند کرد", "قبل Karwan Salih الدين البالغ 1,200,000 IQD"},
    {"Dilan Hassan lent you $800.00 in 4 installments", "Dilan Hassan $800.00ی بە ٤ قیست بە قەرز پێدایت", "أقرضك Dilan Hassan مبلغ $800.00 على 4 أقساط"},
    {"Shirin Ahmed declined the debt of $40.00", "Shirin Ahmed قەرزی $40.00ی ڕەتکردەوە", "رفضت Shirin Ahmed الدين البالغ $40.00"},
    {"Aram Karim borrowed 500,000 IQD", "Aram Karim 500,000 IQDی بە قەرز وەرگرت", "اقترض Aram Karim مبلغ 500,000 IQD"},
    {"Hawre Omar opened an account with you", "Hawre Omar حیسابێکی لەگەڵت کردەوە", "فتح Hawre Omar حساباً معك"},
    {"Nasreen Ali Store opened an account with you", "Nasreen Ali Store حیسابێکی لەگەڵت کردەوە", "فتح Nasreen Ali Store حساباً معك"},
    {"Karwan Salih confirmed your payment of 100,000 IQD", "Karwan Salih پارەدانەکەی 100,000 IQDی تۆی پشتڕاست کردەوە", "أكّد Karwan Salih دفعتك بقيمة 100,000 IQD"},
    {"Aram Karim confirmed your charge of 250,000 IQD", "Aram Karim قەرزە زیادەکەی 250,000 IQDی تۆی پشتڕاست کردەوە", "أكّد Aram Karim المبلغ الإضافي الذي سجلته بقيمة 250,000 IQD"},
    // As the shop reads its own events
    {"You added 2 photos", "تۆ دوو وێنەت زیاد کرد", "أضفتَ صورتين"},
    {"You asked to extend the due date", "تۆ داوای درێژکردنەوەی ڕۆژی دانەوەت کرد", "طلبتَ تمديد تاريخ الاستحقاق"},
    {"You recorded a charge of 75,000 IQD", "تۆ قەرزێکی زیادەی 75,000 IQD تۆمار کرد", "سجّلتَ مبلغاً إضافياً بقيمة 75,000 IQD"},
    {"You opened an account with Shilan Aziz", "تۆ حیسابێکت لەگەڵ Shilan Aziz کردەوە", "فتحتَ حساباً مع Shilan Aziz"},
    // Plans
    {"Free", "بێبەرامبەر", "مجاني"},
    {"Welcome", "بەخێرهاتن", "الترحيب"},
};

const QHash<QString, const Text*>& table() {
    static const QHash<QString, const Text*> byEnglish = [] {
        QHash<QString, const Text*> out;
        for (const Text& t : kTexts) out.insert(QString::fromUtf8(t.en), &t);
        return out;
    }();
    return byEnglish;
}

QString waitOf(DemoLanguage language, int seconds) {
    const int minutes = (seconds + 59) / 60;
    const bool inMinutes = seconds >= 60;
    const int n = inMinutes ? minutes : std::max(1, seconds);
    switch (language) {
        case DemoLanguage::ckb:
            return QStringLiteral("%1 %2").arg(n).arg(inMinutes ? QStringLiteral("خولەک") : QStringLiteral("چرکە"));
        case DemoLanguage::ar:
            return QStringLiteral("%1 %2").arg(n).arg(inMinutes ? (n == 1 ? QStringLiteral("دقيقة") : QStringLiteral("دقائق"))
                                                                : (n == 1 ? QStringLiteral("ثانية") : QStringLiteral("ثوانٍ")));
        case DemoLanguage::en:
            break;
    }
    return QStringLiteral("%1 %2").arg(n).arg(inMinutes ? (n == 1 ? QStringLiteral("minute") : QStringLiteral("minutes"))
                                                        : (n == 1 ? QStringLiteral("second") : QStringLiteral("seconds")));
}

}  // namespace

DemoLanguage languageOf(const RecordedRequest& r) {
    const QByteArray header = r.header("accept-language").value_or(QByteArray()).toLower();
    for (QByteArray item : header.split(',')) {
        item = item.split(';').value(0).trimmed();
        const QByteArray base = item.split('-').value(0).split('_').value(0);
        if (base == "ckb" || base == "ku") return DemoLanguage::ckb;
        if (base == "ar") return DemoLanguage::ar;
        if (base == "en") return DemoLanguage::en;
    }
    return DemoLanguage::en;
}

DemoLanguage languageOf(const QString& code) {
    const QString base = code.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
    if (base == u"ckb" || base == u"ku") return DemoLanguage::ckb;
    return base == u"ar" ? DemoLanguage::ar : DemoLanguage::en;
}

QString say(DemoLanguage language, const QString& english) {
    const Text* t = table().value(english);
    if (!t || language == DemoLanguage::en) return english;
    return QString::fromUtf8(language == DemoLanguage::ckb ? t->ckb : t->ar);
}

QString tooManyAttempts(DemoLanguage language, int seconds) {
    const QString wait = waitOf(language, seconds);
    switch (language) {
        case DemoLanguage::ckb: return QStringLiteral("هەوڵەکان زۆر بوون. دوای %1 دووبارە هەوڵ بدەرەوە.").arg(wait);
        case DemoLanguage::ar: return QStringLiteral("محاولات كثيرة جداً. حاول مرة أخرى بعد %1.").arg(wait);
        case DemoLanguage::en: break;
    }
    return QStringLiteral("Too many attempts. Try again in %1.").arg(wait);
}

void localize(Answer& answer, DemoLanguage language) {
    if (!answer.headers.isEmpty() && !answer.headers.first().second.startsWith("application/json")) return;
    json body = json::parse(answer.body.constBegin(), answer.body.constEnd(), nullptr, false);
    if (!body.is_object()) return;
    const auto translated = [language](const json& text) {
        return text.is_string() ? json(say(language, QString::fromStdString(text.get<std::string>())).toStdString()) : text;
    };
    if (body.contains("message")) body["message"] = translated(body["message"]);
    if (auto errors = body.find("errors"); errors != body.end() && errors->is_object())
        for (auto& [field, list] : errors->items())
            if (list.is_array())
                for (auto& text : list) text = translated(text);
    if (answer.status == 429)
        for (const auto& [name, value] : answer.headers)
            if (name.compare("retry-after", Qt::CaseInsensitive) == 0)
                body["message"] = tooManyAttempts(language, value.toInt()).toStdString();
    answer.body = QByteArray::fromStdString(body.dump());
}

}  // namespace fake_api
