#pragma once
// Framing photos before they are used: the crop editor opened full screen on the root overlay, and the review of
// several picked photos one after the other.
#include "app/core/images/crop_edit.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The editor's screen.
QUrl cropScreenUrl();

// A new JPEG path when the user crops, the given path when they skip, none when they close the editor, when the
// context is gone after the file was read, or when there is no root overlay. A file that cannot be read (or is
// larger than the photo limit) raises FileSystemError before any screen opens; a crop that cannot be made
// raises its failure.
QCoro::Task<std::optional<QString>> cropPhoto(QObject* context, QString path, CropShape shape, int index = 1,
                                              int total = 1);

class PhotoCropper {
public:
    virtual ~PhotoCropper() = default;
    // The paths to keep, in their order.
    virtual QCoro::Task<QStringList> review(QStringList paths) = 0;
};

// Each photo through the free-shape editor on the root overlay ("Photo i of n"); a closed editor drops that photo.
// When the root overlay goes away during the review, the paths kept so far followed by the photos not reviewed.
class ScreenPhotoCropper : public PhotoCropper {
public:
    QCoro::Task<QStringList> review(QStringList paths) override;
};

extern const fw::Provider<std::shared_ptr<PhotoCropper>> photoCropperProvider;
