#pragma once
// The pictures of the demo service, served from its own host to anyone (pictures load without a bearer), as JPEG
// drawn once per process (prepareDemoMedia(), or the first request):
// - GET /media/avatars/{key}.jpg: a person on a ground of one of six colours, the colour chosen by the key;
// - GET /media/photos/{id}.jpg and GET /media/photos/{id}_t.jpg: a debt photo (a receipt on a table, 1600 x 1200)
//   and its thumbnail (256 wide); with "exp" and "sig" in the query they are signed addresses (below);
// anything else under /media/ is 404.
// Demo records name these pictures only once the service's origin is set (setDemoMediaOrigin); before that,
// and on other servers, they have none.
#include "tests/support/fake_api/fake_api_server.h"

#include "app/core/records/attachment_models.h"
#include "framework/platform/instant.h"

#include <optional>

namespace fake_api {

inline constexpr int kDemoAvatarSide = 192;
inline constexpr int kDemoPhotoWidth = 1600, kDemoPhotoHeight = 1200;

void prepareDemoMedia();
std::optional<Answer> mediaAnswer(const RecordedRequest& r);

// The origin ("https://127.0.0.1:<port>") the demo records' picture addresses start with; empty gives them none.
void setDemoMediaOrigin(const QString& origin);
QString demoMediaOrigin();

// The address of a demo person's picture: people with an odd id have one, the others show their initials.
std::optional<QString> demoAvatarUrl(qint64 id, const QString& username);
// The addresses of the demo picture with this key and of a demo debt photo and its thumbnail.
std::optional<QString> demoAvatarUrl(const QString& key);
std::optional<QString> demoPhotoUrl(const QString& id);
std::optional<QString> demoThumbnailUrl(const QString& id);

// Debt photos' signed addresses: valid until `expires` (the service's clock), answered 403 after it or when the
// signature does not match; signed again at each read of a list.
inline constexpr int kDemoPhotoTtlSeconds = 3600;
inline constexpr int kDemoThumbWidth = 256;
struct SignedPhoto {
    QString url, thumbnailUrl;
    fw::Instant expires;
};
std::optional<SignedPhoto> signedDemoPhoto(const QString& id, fw::Instant expires);
// Points an uploaded photo at its signed addresses on the demo's own host (none without an origin).
void signUploadedPhoto(Attachment& a);
// Whether a request for a debt photo carries a valid signature (an unsigned address passes).
bool validPhotoSignature(const RecordedRequest& r);
// A JPEG answer that pictures may cache.
Answer jpegAnswer(const QByteArray& bytes);

}  // namespace fake_api
