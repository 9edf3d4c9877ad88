#pragma once
// A refusal or failure of a platform facility (a picker, the camera): a stable code and a message for the log.
#include <QString>
#include <stdexcept>

namespace fw {

class PlatformError : public std::runtime_error {
public:
    PlatformError(QString code, const QString& message)
        : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()), code_(std::move(code)) {}
    const QString& code() const { return code_; }

private:
    QString code_;
};

}  // namespace fw
