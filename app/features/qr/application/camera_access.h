#pragma once
// Whether the camera may be used, and the camera pieces the scanner is made of, each a kept provider so tests and a
// later platform can stand their own in.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include "framework/providers/providers.h"

#include <functional>
#include <memory>

enum class CameraAccess { granted, denied, permanentlyDenied };
QString textOf(CameraAccess access);  // "CameraAccess.granted"

// What the platform says of the camera permission.
enum class PlatformPermission { granted, limited, denied, permanentlyDenied, restricted, unknown };
// Granted or limited: granted; permanently denied or restricted: permanently denied; else denied.
CameraAccess cameraAccessOf(PlatformPermission answer);

class CameraPermissionService {
public:
    virtual ~CameraPermissionService() = default;
    virtual QCoro::Task<CameraAccess> status() = 0;
    virtual QCoro::Task<CameraAccess> request() = 0;
    virtual QCoro::Task<bool> openSettings() = 0;
};

// Stand-in: Qt 6.4 has no permission API and the desktop asks none, so the camera counts as granted.
class HandlerCameraPermission : public CameraPermissionService {
public:
    QCoro::Task<CameraAccess> status() override;
    QCoro::Task<CameraAccess> request() override;
    // Opens nothing here.
    QCoro::Task<bool> openSettings() override;
};

// The camera and photo reader behind the scanner view. detected carries the texts of the codes in one frame.
class ScannerController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<void> start() = 0;
    virtual QCoro::Task<void> stop() = 0;
    virtual QCoro::Task<void> pause() = 0;
    // The texts of the codes in a picture file; none for a file that is no picture or has no code.
    virtual QCoro::Task<QStringList> analyzeImage(QString path) = 0;
    virtual bool torchAvailable() const = 0;
    virtual bool torchOn() const = 0;
    virtual void toggleTorch() = 0;
    // The preview's video sink (a QVideoSink*), set by the surface; none before.
    virtual void setVideoSink(QObject* sink) = 0;

signals:
    void detected(const QStringList& texts);
    void failed();
    void torchChanged();
};

using ScannerControllerFactory = std::function<std::unique_ptr<ScannerController>()>;

extern const fw::Provider<std::shared_ptr<CameraPermissionService>> cameraPermissionProvider;
extern const fw::Provider<ScannerControllerFactory> scannerControllerFactoryProvider;
// The QML component of the live preview ("VideoOutput" covering its box).
extern const fw::Provider<QString> scannerSurfaceProvider;
