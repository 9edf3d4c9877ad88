#include "app/core/images/photo_cropper.h"

#include "app/core/images/crop_source.h"
#include "app/core/images/image_compression.h"
#include "app/core/network/api_exception.h"
#include "app/core/utils/qml_file.h"
#include "framework/ui/sheet_host.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

namespace {

struct ReadAnswer {
    QByteArray bytes;
    std::exception_ptr error;
};

ReadAnswer readWhole(const QString& path) {
    ReadAnswer a;
    try {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            throw FileSystemError("The photo could not be read: " + in.errorString().toStdString());
        // Bounded like compression's source, so a huge pick cannot exhaust memory.
        if (in.size() > kMaxPhotoSourceBytes) throw FileSystemError("The photo is too large to open");
        a.bytes = in.readAll();
        if (in.error() != QFileDevice::NoError)
            throw FileSystemError("The photo could not be read: " + in.errorString().toStdString());
    } catch (...) { a.error = std::current_exception(); }
    return a;
}

// What one editor session gave: a path to keep, a photo given up, or no editor shown at all.
struct Reviewed {
    enum Kind { kept, dropped, notShown } kind;
    QString path;
};

QCoro::Task<Reviewed> runEditor(QObject* context, QString path, CropShape shape, int index, int total) {
    QPointer<QObject> alive(context);
    ReadAnswer read = co_await QtConcurrent::run([path] { return readWhole(path); });
    if (read.error) std::rethrow_exception(read.error);
    QPointer<fw::SheetHost> host = fw::rootSheetHost();
    if (!alive || !host) co_return Reviewed{Reviewed::notShown, {}};

    const CropSources::Lease lease(read.bytes);
    const QVariant result = co_await host->open(cropScreenUrl(),
                                                {{QStringLiteral("source"), lease.key()},
                                                 {QStringLiteral("circle"), shape == CropShape::circle},
                                                 {QStringLiteral("index"), index},
                                                 {QStringLiteral("total"), total}},
                                                fw::SheetHost::Presentation::fullScreen);
    const std::optional<CropOutcome> outcome = cropOutcomeFromVariant(result);
    if (!outcome) co_return Reviewed{host ? Reviewed::dropped : Reviewed::notShown, {}};
    if (std::holds_alternative<CropSkipped>(*outcome)) co_return Reviewed{Reviewed::kept, path};
    co_return Reviewed{Reviewed::kept, co_await applyCrop(std::move(read.bytes), std::get<CropCropped>(*outcome).edit)};
}

}  // namespace

const QmlFile kCropScreen("Images", "CropScreen.qml");

QUrl cropScreenUrl() { return kCropScreen; }

QCoro::Task<std::optional<QString>> cropPhoto(QObject* context, QString path, CropShape shape, int index, int total) {
    const Reviewed r = co_await runEditor(context, std::move(path), shape, index, total);
    if (r.kind != Reviewed::kept) co_return std::nullopt;
    co_return r.path;
}

QCoro::Task<QStringList> ScreenPhotoCropper::review(QStringList paths) {
    QStringList kept;
    const int total = int(paths.size());
    for (int i = 0; i < total; ++i) {
        fw::SheetHost* host = fw::rootSheetHost();
        const Reviewed r =
            host ? co_await runEditor(host, paths[i], CropShape::free, i + 1, total) : Reviewed{Reviewed::notShown, {}};
        if (r.kind == Reviewed::notShown) {
            // The overlay went away: what was kept, then the photos nobody reviewed.
            kept += paths.mid(i);
            co_return kept;
        }
        if (r.kind == Reviewed::kept) kept << r.path;
    }
    co_return kept;
}

const fw::Provider<std::shared_ptr<PhotoCropper>> photoCropperProvider(
    "photoCropperProvider",
    [](fw::Ref&) -> std::shared_ptr<PhotoCropper> { return std::make_shared<ScreenPhotoCropper>(); });
