#pragma once
// The answers and query reads the fake API's route files share.
#include "app/core/records/friend_models.h"
#include "tests/support/fake_api/fake_api_server.h"
#include "tests/support/fake_api/media_routes.h"

#include <QUrlQuery>

namespace fake_api {

inline Answer refusal(int status, const char* code, const char* message) {
    return Answer::error(status, {{"success", false}, {"code", code}, {"message", message}});
}

inline QString queryValue(const RecordedRequest& r, const QString& key) {
    return QUrlQuery(QString::fromLatin1(r.rawQuery)).queryItemValue(key, QUrl::FullyDecoded);
}

// A demo person as the routes show other people: the username is the first name in lower case and the id; the
// picture as demoAvatarUrl gives it.
inline PublicUser demoPerson(qint64 id, const char* name, bool business = false) {
    PublicUser p;
    p.id = id;
    p.name = QString::fromUtf8(name);
    p.username = p.name.section(u' ', 0, 0).toLower() + QString::number(id);
    p.avatarUrl = demoAvatarUrl(id, *p.username);
    if (business) p.accountType = AccountType::business;
    return p;
}

}  // namespace fake_api
