#pragma once
// The demo service speaks the request's language: the messages of its answers (refusals, field errors,
// confirmations), its activity sentences, notifications, home banners and plan names in Central Kurdish, Arabic or
// English, as the first of "ckb", "ar" and "en" the request's Accept-Language names (a region or weight does not
// matter); English when it names none. The routes write English; say() and localize() give the request's language
// from the table in demo_texts.cpp. A rate limit's message says how long to wait (its Retry-After).
#include "tests/support/fake_api/fake_api_server.h"

#include <QString>

namespace fake_api {

enum class DemoLanguage { ckb, ar, en };

DemoLanguage languageOf(const RecordedRequest& r);
// The language of an app language code ("ckb", "ar", "en"), for answers made outside a request.
DemoLanguage languageOf(const QString& code);
// A sentence of the service from its English template ("%1 recorded a payment of %2") and its values, each value
// in a first-strong isolate as the service inserts them: a Latin name or an amount then keeps its place in a
// right-to-left sentence, and a sentence that starts with a name still takes its direction from its own words.
QString composeSentence(const QString& englishTemplate, const QStringList& values);
// The English text in that language (a composed sentence with the same values); a text the table lacks stays
// English.
QString say(DemoLanguage language, const QString& english);
// The wait of a rate limit as a sentence ("Too many attempts. Try again in 2 minutes.").
QString tooManyAttempts(DemoLanguage language, int retryAfterSeconds);
// The answer's "message" and its field errors in that language; a rate limit's message with its wait.
void localize(Answer& answer, DemoLanguage language);

}  // namespace fake_api
