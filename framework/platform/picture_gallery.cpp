/*
 * Saves pictures as PNG files in one folder: add() checks the name, creates the folder, asks
 * freePath() for an unused path and writes there.
 */
#include "framework/platform/picture_gallery.h"

#include "framework/platform/platform_error.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace fw {

PictureGallery::PictureGallery(QString folder) : folder_(std::move(folder)) {}

QCoro::Task<bool> PictureGallery::hasAccess() { co_return true; }

QCoro::Task<bool> PictureGallery::requestAccess() { co_return true; }

QString PictureGallery::freePath(const QString& folder, const QString& name) {
    const QDir dir(folder);
    QString path = dir.filePath(name + QStringLiteral(".png"));
    // Numbering starts at 2 because the plain name counts as the first: with "cat.png" and
    // "cat-2.png" present, the result is "cat-3.png".
    for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(QStringLiteral("%1-%2.png").arg(name).arg(n));
    return path;
}

QCoro::Task<QString> PictureGallery::add(QByteArray png, QString name) {
    // Without separators or a leading dot the name cannot lead out of the folder or make a hidden
    // file.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.startsWith(QLatin1Char('.')))
        throw PlatformError(QStringLiteral("bad_name"), QStringLiteral("not a bare name"));
    const QString folder =
        folder_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) : folder_;
    // mkpath() also succeeds when the folder already exists.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw PlatformError(QStringLiteral("no_folder"), QStringLiteral("no pictures folder"));
    const QString path = freePath(folder, name);
    QSaveFile file(path);
    // The checks run in order and stop at the first failure; without a commit() nothing appears at
    // path.
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        throw PlatformError(QStringLiteral("write"), QStringLiteral("picture not written"));
    co_return path;
}

const Provider<std::shared_ptr<PictureGallery>> pictureGalleryProvider("pictureGalleryProvider", [](Ref&) {
    return std::make_shared<PictureGallery>();
});

}  // namespace fw
