#pragma once
// The seam to the scanner library (Qt Multimedia and ZXing-C++ behind it), which the app loads with the first
// scanner controller, so that neither is loaded at start. The library links no part of the app.
#include <QFuture>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class ScannerEngine {
public:
    struct Callbacks {
        std::function<void(const QStringList&)> detected;
        std::function<void()> failed;
        std::function<void()> torchChanged;
    };
    virtual ~ScannerEngine() = default;
    virtual void setCallbacks(Callbacks callbacks) = 0;
    // The default video input into the sink (a QVideoSink*); failed without an input or on a camera error.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void setVideoSink(QObject* sink) = 0;
    // The QR texts in a picture file: read scaled to at most 2048 px, then once at full size when nothing is found;
    // none for a file that is no picture.
    virtual QFuture<QStringList> analyzeImage(const QString& path) = 0;
    virtual bool torchAvailable() const = 0;
    virtual bool torchOn() const = 0;
    virtual void toggleTorch() = 0;
};

// The library's exported functions: a new engine (the caller owns it), and the QR texts of one picture.
using ScannerEngineEntry = ScannerEngine* (*)();
inline constexpr char kScannerEngineEntry[] = "kivoraScannerEngine";
using ReadQrCodesEntry = void (*)(const QImage* picture, QStringList* texts);
inline constexpr char kReadQrCodesEntry[] = "kivoraReadQrCodes";
// Its file's base name, beside the executable.
inline constexpr char kScannerLibrary[] = "kivora_scanner";
