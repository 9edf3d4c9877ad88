// The camera and photo reader of the scanner: frames of the default video input go to a worker as grey pictures,
// one at a time (frames arriving meanwhile are dropped), and ZXing-C++ reads the QR codes in them (as UTF-8).
#include "app/features/qr/application/scanner_engine.h"

#include <QCamera>
#include <QImageReader>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtConcurrent/QtConcurrentRun>
#include <ZXing/ReadBarcode.h>
#include <atomic>
#include <memory>

namespace {

// The longer side, in pixels, that a photo is shrunk to for its first reading.
constexpr int kPhotoSide = 2048;

// The view borrows the pixels of grey, so grey has to live until the reading ends. The row length
// is passed because QImage pads rows to 4 bytes: a row 1001 pixels wide takes 1004 bytes, and
// without it each row would be read shifted. A null picture gives an empty list.
QStringList readCodes(const QImage& picture) {
    if (picture.isNull()) return {};
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    QStringList texts;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints))
        if (result.isValid()) texts << QString::fromStdString(result.text());
    return texts;
}

QImage readPhoto(const QString& path, bool scaled) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (scaled) {
        // The size comes from the file before decoding, so a large photo is shrunk while it is
        // read: 4096 x 3072 becomes 2048 x 1536. A format that does not tell its size is read
        // whole.
        const QSize size = reader.size();
        if (size.isValid() && qMax(size.width(), size.height()) > kPhotoSide)
            reader.setScaledSize(size.scaled(kPhotoSide, kPhotoSide, Qt::KeepAspectRatio));
    }
    return reader.read();
}

QStringList readPhotoCodes(const QString& path) {
    const QImage scaled = readPhoto(path, true);
    if (scaled.isNull()) return {};
    QStringList texts = readCodes(scaled);
    if (!texts.isEmpty()) return texts;
    // A code too small to survive the shrinking may still be read at full size. Equal sizes mean
    // that nothing was shrunk, so a second pass would find nothing new.
    const QImage full = readPhoto(path, false);
    return full.size() == scaled.size() ? texts : readCodes(full);
}

class QrScannerEngine : public QObject, public ScannerEngine {
public:
    void setCallbacks(Callbacks callbacks) override { callbacks_ = std::move(callbacks); }

    // The camera is made on the first start and reused by later ones, which also end a pause.
    // Without a video input the failed callback runs and no camera is kept, so the next start
    // looks for one again.
    void start() override {
        paused_ = false;
        if (!camera_) {
            const auto input = QMediaDevices::defaultVideoInput();
            if (input.isNull()) {
                fail();
                return;
            }
            camera_ = std::make_unique<QCamera>(input);
            connect(camera_.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error) {
                if (error != QCamera::NoError) fail();
            });
            session_.setCamera(camera_.get());
            // Told only once camera_ is set, because both torch getters answer false without a
            // camera.
            if (callbacks_.torchChanged) callbacks_.torchChanged();
        }
        camera_->start();
    }
    void stop() override {
        paused_ = true;
        if (camera_) camera_->stop();
    }
    void pause() override { stop(); }

    void setVideoSink(QObject* sink) override {
        auto* videoSink = qobject_cast<QVideoSink*>(sink);
        // Frames of the former sink must stop arriving here, or two sinks would feed the reader.
        // An object that is not a video sink casts to null and leaves the session without one.
        if (sink_) disconnect(sink_, nullptr, this, nullptr);
        sink_ = videoSink;
        session_.setVideoSink(videoSink);
        if (videoSink)
            connect(videoSink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) { frame(f); });
    }

    // The worker gets its own copy of the path and touches no engine state, so a photo can be read
    // while the camera is paused or a frame is being read.
    QFuture<QStringList> analyzeImage(const QString& path) override {
        return QtConcurrent::run([path] { return readPhotoCodes(path); });
    }

    bool torchAvailable() const override { return camera_ && camera_->isTorchModeSupported(QCamera::TorchOn); }
    bool torchOn() const override { return camera_ && camera_->torchMode() == QCamera::TorchOn; }
    void toggleTorch() override {
        if (!torchAvailable()) return;
        camera_->setTorchMode(torchOn() ? QCamera::TorchOff : QCamera::TorchOn);
        if (callbacks_.torchChanged) callbacks_.torchChanged();
    }

private:
    void fail() {
        if (callbacks_.failed) callbacks_.failed();
    }

    void frame(const QVideoFrame& frame) {
        // The pause is tested first: a paused frame that took the busy flag would start no worker
        // to clear it, and later frames would all be dropped.
        if (paused_ || busy_->exchange(true)) return;
        const QImage picture = frame.toImage();
        QPointer<QrScannerEngine> self = this;
        auto busy = busy_;
        auto future = QtConcurrent::run([picture] { return readCodes(picture); });
        // The continuation runs in the engine's thread, where paused_ and callbacks_ are used
        // without a lock. A result that arrives after stop is dropped, but the flag is still
        // cleared for the next start.
        future.then(this, [self, busy](const QStringList& texts) {
            busy->store(false);
            if (self && !self->paused_ && !texts.isEmpty() && self->callbacks_.detected)
                self->callbacks_.detected(texts);
        });
    }

    Callbacks callbacks_;
    QMediaCaptureSession session_;
    std::unique_ptr<QCamera> camera_;
    QPointer<QVideoSink> sink_;
    // Shared with the worker's continuation, which may outlive the engine.
    std::shared_ptr<std::atomic<bool>> busy_ = std::make_shared<std::atomic<bool>>(false);
    bool paused_ = false;
};

}  // namespace

// Each call makes a new engine that nothing here keeps, so the caller owns it.
extern "C" Q_DECL_EXPORT ScannerEngine* kivoraScannerEngine() { return new QrScannerEngine(); }

// Reads on the calling thread and replaces what texts held; neither pointer may be null.
extern "C" Q_DECL_EXPORT void kivoraReadQrCodes(const QImage* picture, QStringList* texts) {
    *texts = readCodes(*picture);
}
