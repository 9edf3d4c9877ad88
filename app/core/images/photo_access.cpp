#include "app/core/images/photo_access.h"

#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/settle.h"
#include "framework/platform/platform_error.h"

#include <QStringList>

namespace {
QString platformCode(std::exception_ptr error) {
    const auto failure = fw::errorAs<fw::PlatformError>(std::move(error));
    return failure ? failure->code() : QString();
}
}  // namespace

bool isPhotoAccessOff(std::exception_ptr error) {
    static const QStringList codes{QStringLiteral("camera_access_denied"), QStringLiteral("camera_access_restricted"),
                                   QStringLiteral("photo_access_denied"), QStringLiteral("photo_access_restricted")};
    return codes.contains(platformCode(error));
}

bool isCameraAccessOff(std::exception_ptr error) {
    const QString code = platformCode(error);
    return code == QStringLiteral("camera_access_denied") || code == QStringLiteral("camera_access_restricted");
}

const QmlFile kPhotoAccessOffSheet("Images", "PhotoAccessOffSheet.qml");

QUrl photoAccessOffSheetUrl() { return kPhotoAccessOffSheet; }

QCoro::Task<void> showPhotoAccessOffSheet(QObject* context, std::exception_ptr error) {
    co_await showAppSheet<QVariant>(context, photoAccessOffSheetUrl(),
                                    {{QStringLiteral("camera"), isCameraAccessOff(error)}});
}
