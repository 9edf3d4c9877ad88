#pragma once
// Image sources of attachments' pictures, made by the photos feature: kept by attachment and size, so a new
// signed address for a picture already kept loads nothing.
#include "framework/providers/providers.h"

#include <QString>
#include <memory>

class PhotoImages {
public:
    // "att-<id>-t" (thumbnail) or "att-<id>-f"; the id through safeFileName.
    static QString cacheKey(const QString& attachmentId, bool thumbnail);
    // The network loader's keyed source; empty for an empty address or a key the loader refuses.
    QString network(const QString& address, const QString& cacheKey) const;
};

// Always the same instance.
extern const fw::Provider<std::shared_ptr<const PhotoImages>> photoImagesProvider;
const PhotoImages& photoImages();
