/*
 * Answers the onboarding request with a short list of slides in the language the client asks for,
 * and leaves every other request unanswered. The text is fixed and handle changes nothing;
 * singleSlide alone switches the answer to a reduced list.
 */
#include "tests/support/fake_api/welcome_routes.h"

#include "tests/support/fake_api/route_helpers.h"

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

json slide(const char* title, const char* body) { return {{"title", title}, {"body", body}}; }

// Only the start of the header counts, not its weights: "en-us,ar;q=0.5" gives English, while
// "fr,en;q=0.8" gets the Kurdish slides, as does an empty header.
json slidesFor(const QByteArray& language) {
    if (language.startsWith("en"))
        return json::array(
            {slide("Every lend and borrow, written down", "Record what you lend and borrow in seconds."),
             slide("Nothing changes without an OK", "The other side confirms every entry and change."),
             slide("Reminders before the due date", "Kivora reminds you both; it never touches money.")});
    if (language.startsWith("ar"))
        return json::array({slide("كل إقراض واقتراض مسجَّل", "سجّل ما تُقرضه وما تقترضه في ثوانٍ."),
                            slide("لا شيء يتغيّر دون موافقة", "الطرف الآخر يؤكّد كل قيد وكل تغيير."),
                            slide("تذكير قبل موعد الاستحقاق", "كيفورا يذكّركما معًا، ولا يلمس المال أبدًا.")});
    return json::array(
        {slide("هەموو قەرزدان و قەرزوەرگرتنێک، نووسراو",
               "ئەوەی قەرزی دەدەیت و وەریدەگریت لە چەند چرکەیەکدا تۆمار بکە."),
         slide("هیچ شتێک بێ ڕەزامەندی ناگۆڕێت", "لایەنەکەی تر هەموو تۆمار و گۆڕانکارییەک پشتڕاست دەکاتەوە."),
         slide("بیرخستنەوە پێش کاتی دانەوە", "کیڤۆرا هەردووکتان ئاگادار دەکاتەوە و هەرگیز دەست لە پارە نادات.")});
}

}  // namespace

std::optional<Answer> WelcomeRoutes::handle(const RecordedRequest& r) const {
    if (r.method != "GET") return std::nullopt;
    if (r.rawPath == "/api/v1/app/onboarding") {
        const QByteArray language = r.header("accept-language").value_or(QByteArray()).toLower();
        json slides = slidesFor(language);
        // Leaves one slide whose title is two spaces, blank yet not empty, over the first slide's
        // body in the chosen language.
        if (singleSlide) slides = json::array({{{"title", "  "}, {"body", slides[0]["body"]}}});
        return Answer::envelope({{"slides", slides}});
    }
    return std::nullopt;
}

}  // namespace fake_api
