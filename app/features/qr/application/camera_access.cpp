/*
 * Supplies the pieces the scanner is put together from: the permission service, the factory for
 * its controller and the address of its preview component. The permission service answers at once,
 * yet its answers still pass through cameraAccessOf, the one place where platform answers become
 * app answers. The factory provider hands out a function, so reading the provider loads no
 * library; calling the function does.
 */
#include "app/features/qr/application/camera_access.h"

#include "app/features/qr/application/scanner_loader.h"

QString textOf(CameraAccess access) {
    switch (access) {
    case CameraAccess::granted: return QStringLiteral("CameraAccess.granted");
    case CameraAccess::denied: return QStringLiteral("CameraAccess.denied");
    case CameraAccess::permanentlyDenied: return QStringLiteral("CameraAccess.permanentlyDenied");
    }
    return {};
}

CameraAccess cameraAccessOf(PlatformPermission answer) {
    switch (answer) {
    case PlatformPermission::granted:
    case PlatformPermission::limited: return CameraAccess::granted;
    case PlatformPermission::permanentlyDenied:
    case PlatformPermission::restricted: return CameraAccess::permanentlyDenied;
    // Both denied and unknown land here, so an answer that says nothing definite is never reported
    // as permanently denied.
    default: return CameraAccess::denied;
    }
}

QCoro::Task<CameraAccess> HandlerCameraPermission::status() { co_return cameraAccessOf(PlatformPermission::granted); }
QCoro::Task<CameraAccess> HandlerCameraPermission::request() { co_return cameraAccessOf(PlatformPermission::granted); }
QCoro::Task<bool> HandlerCameraPermission::openSettings() { co_return false; }

const fw::Provider<std::shared_ptr<CameraPermissionService>> cameraPermissionProvider(
    "cameraPermissionProvider",
    [](fw::Ref&) -> std::shared_ptr<CameraPermissionService> { return std::make_shared<HandlerCameraPermission>(); },
    fw::Lifetime::Kept);

const fw::Provider<ScannerControllerFactory> scannerControllerFactoryProvider(
    "scannerControllerFactoryProvider", [](fw::Ref&) -> ScannerControllerFactory { return &loadScannerController; },
    fw::Lifetime::Kept);

const fw::Provider<QString> scannerSurfaceProvider(
    "scannerSurfaceProvider", [](fw::Ref&) { return QStringLiteral("qrc:/qt/qml/Kivora/Qr/ScannerSurface.qml"); },
    fw::Lifetime::Kept);
