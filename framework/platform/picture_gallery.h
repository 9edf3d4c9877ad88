#pragma once
// Adding a picture to the user's gallery. This build's gallery is the Pictures folder: a picture never replaces a
// file there ("name.png", then "name-2.png" and on), and the desktop asks no permission for it.
#include "framework/providers/providers.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

namespace fw {

class PictureGallery {
public:
    // folder: where pictures go; empty for the system's Pictures folder.
    explicit PictureGallery(QString folder = {});
    virtual ~PictureGallery() = default;

    virtual QCoro::Task<bool> hasAccess();
    // True when granted.
    virtual QCoro::Task<bool> requestAccess();
    // png: the picture's bytes; name: a bare name without extension. Gives the path written; PlatformError
    // ("bad_name", "no_folder", "write") on failure.
    virtual QCoro::Task<QString> add(QByteArray png, QString name);

    // The path add() would take in a folder: the first of "name.png", "name-2.png", … that does not exist.
    static QString freePath(const QString& folder, const QString& name);

private:
    QString folder_;
};

extern const Provider<std::shared_ptr<PictureGallery>> pictureGalleryProvider;

}  // namespace fw
