/*
 * Builds the two strings a photo is loaded by: a cache key from the attachment's id and size, and
 * an image-provider address that joins that key with the photo's percent-encoded URL.
 */
#include "app/core/images/photo_images.h"

#include "app/core/images/network_images.h"
#include "app/core/utils/safe_file_name.h"

#include <QUrl>

QString PhotoImages::cacheKey(const QString& attachmentId, bool thumbnail) {
    // Without an id there is no key, and network() gives no address for a key it does not allow.
    if (attachmentId.isEmpty()) return {};
    return QStringLiteral("att-") + safeFileName(attachmentId) +
           (thumbnail ? QStringLiteral("-t") : QStringLiteral("-f"));
}

QString PhotoImages::network(const QString& address, const QString& cacheKey) const {
    if (address.isEmpty() || !NetworkImages::isAllowedCacheKey(cacheKey)) return {};
    // Encoding turns the address's own slashes into %2F, so the slash after the key stays the only
    // separator between key and address.
    return QStringLiteral("image://netimage/") + QLatin1String(NetworkImages::kKeyedPrefix) + cacheKey + u'/' +
           QString::fromLatin1(QUrl::toPercentEncoding(address));
}

const PhotoImages& photoImages() {
    static const PhotoImages instance;
    return instance;
}

const fw::Provider<std::shared_ptr<const PhotoImages>> photoImagesProvider("photoImagesProvider", [](fw::Ref&) {
    // The pointer is to the static instance, so the deleter does nothing; a default one would
    // delete an object that was never allocated with new.
    return std::shared_ptr<const PhotoImages>(&photoImages(), [](const PhotoImages*) {});
});
