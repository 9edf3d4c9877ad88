#pragma once
// The answers and query reads the fake API's route files share.
#include "tests/support/fake_api/fake_api_server.h"

#include <QUrlQuery>

namespace fake_api {

inline Answer refusal(int status, const char* code, const char* message) {
    return Answer::error(status, {{"success", false}, {"code", code}, {"message", message}});
}

inline QString queryValue(const RecordedRequest& r, const QString& key) {
    return QUrlQuery(QString::fromLatin1(r.rawQuery)).queryItemValue(key, QUrl::FullyDecoded);
}

}  // namespace fake_api
