#pragma once
// Photos that leave the device are re-encoded first: decoded by their content, turned upright, at most 1600 px on
// the longer side, without EXIF or comments, as baseline JPEG, in the app's own temporary folder.
#include <QCoro/QCoroTask>
#include <QString>
#include <QThread>
#include <optional>

// Longer side of every compressed photo.
inline constexpr int kMaxPhotoSide = 1600;
// A source larger than this is not read (treated as not decodable), so a huge pick cannot exhaust memory.
inline constexpr qint64 kMaxPhotoSourceBytes = 100LL * 1024 * 1024;

// Names in the app's private temporary folder, times from the app clock.
QString tempPhotoPath(int index);  // "photo_<µs>_<index>.jpg"
QString tempAvatarPath();          // "avatar_<ms>.jpg"
QString tempCropPath();            // "crop_<µs>.jpg"

// The target path, or none when the source is not a decodable image (nothing is written then). The work runs on a
// worker thread; an unreadable source or an unwritable target raises FileSystemError, a target outside the app's
// temporary folder std::invalid_argument (before any work). quality: 1 to 100.
QCoro::Task<std::optional<QString>> compressToJpeg(QString source, QString target, int quality);

// The same work, synchronously on the calling thread (the worker's body).
std::optional<QString> compressFileToJpeg(const QString& source, const QString& target, int quality);

// The desktop picker's name filter: every format this Qt can decode, e.g. "Images (*.bmp *.jpeg *.jpg *.png …)".
QString imageFileFilter();

// The thread that ran the last compression (for tests).
QThread* lastCompressionThread();
