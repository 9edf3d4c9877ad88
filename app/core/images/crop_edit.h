#pragma once
// What the crop editor hands over, and the crop itself (decode, turn, mirror, cut, encode) on a worker.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <optional>
#include <variant>

enum class CropShape { free, circle };

struct CropEdit {
    QRectF rect;            // in pixels of the upright image after rotation and flip
    double rotation = 0.0;  // degrees; multiples of 90 that grow with each turn (90, 180, 270, 360, …)
    bool flip = false;      // mirror horizontally before cropping
    bool operator==(const CropEdit&) const = default;
};

struct CropCropped {
    CropEdit edit;
    bool operator==(const CropCropped&) const = default;
};
struct CropSkipped {
    bool operator==(const CropSkipped&) const = default;
};
using CropOutcome = std::variant<CropCropped, CropSkipped>;

// The outcome as it travels through the editor's QML: {"kind": "cropped", "left", "top", "right", "bottom",
// "rotation", "flip"} or {"kind": "skipped"}; anything else (a dismissal) reads as none.
QVariant cropOutcomeToVariant(const CropOutcome& outcome);
std::optional<CropOutcome> cropOutcomeFromVariant(const QVariant& value);

inline constexpr int kCropQuality = 92;

// The area cut from an image of `size`: the rectangle rounded to whole pixels and clamped inside, at least 1 × 1.
QRect cropArea(const QRectF& rect, QSize size);

// JPEG bytes of the edited crop at quality 92; raises std::runtime_error when the bytes do not decode. Runs
// synchronously (the worker's body).
QByteArray cropJpeg(const QByteArray& bytes, const CropEdit& edit);

// cropJpeg on a worker, its answer written (flushed, through QSaveFile) to a new tempCropPath(); that path.
// Failures to decode or to write reach the caller (FileSystemError for the file).
QCoro::Task<QString> applyCrop(QByteArray bytes, CropEdit edit);
