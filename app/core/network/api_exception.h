#pragma once
// The one error type of every server call: a value (copyable), thrown as an exception.
#include <QString>
#include <QStringList>
#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AppLocalizations;
class ErrorTexts;
struct TransportFailure;

// Field errors in the server's order: field name and its messages.
using FieldErrors = std::vector<std::pair<QString, QStringList>>;

class ApiException : public std::exception {
public:
    // Codes made by the client.
    static inline const QString kNetworkError = QStringLiteral("NETWORK_ERROR");
    static inline const QString kTimeout = QStringLiteral("TIMEOUT");
    static inline const QString kCancelled = QStringLiteral("CANCELLED");
    static inline const QString kInvalidResponse = QStringLiteral("INVALID_RESPONSE");
    static inline const QString kPhotoMissing = QStringLiteral("PHOTO_MISSING");
    static inline const QString kImageUnprocessable = QStringLiteral("IMAGE_UNPROCESSABLE");
    // The sign-in's token could not be kept in the system keyring.
    static inline const QString kSecureStorageUnavailable = QStringLiteral("SECURE_STORAGE_UNAVAILABLE");
    // Server codes this layer reads itself.
    static inline const QString kStaleVersion = QStringLiteral("STALE_VERSION");

    // Retry-After values above this are clamped, so a hostile or broken header never becomes a huge delay.
    static constexpr std::chrono::seconds kMaxRetryAfter{24 * 60 * 60};

    ApiException(std::optional<int> statusCode, QString code, std::optional<QString> message = std::nullopt,
                 FieldErrors errors = {}, nlohmann::ordered_json meta = nlohmann::ordered_json::object(),
                 std::optional<std::chrono::seconds> retryAfter = std::nullopt);

    // The six client-made constants: no status, message, retry delay, errors or meta.
    static ApiException networkError() { return ApiException(std::nullopt, kNetworkError); }
    static ApiException timeout() { return ApiException(std::nullopt, kTimeout); }
    static ApiException cancelled() { return ApiException(std::nullopt, kCancelled); }
    static ApiException invalidResponse() { return ApiException(std::nullopt, kInvalidResponse); }
    static ApiException photoMissing() { return ApiException(std::nullopt, kPhotoMissing); }
    static ApiException imageUnprocessable() { return ApiException(std::nullopt, kImageUnprocessable); }
    static ApiException secureStorageUnavailable() { return ApiException(std::nullopt, kSecureStorageUnavailable); }

    static ApiException fromTransport(const TransportFailure& failure);
    static ApiException fromResponse(const nlohmann::ordered_json* body, std::optional<std::chrono::seconds> retryAfter,
                                     std::optional<int> status);
    // Whole seconds from a Retry-After header; none for absent, non-numeric (an HTTP date) or negative values;
    // clamped to kMaxRetryAfter.
    static std::optional<std::chrono::seconds> parseRetryAfter(const std::optional<QString>& value);
    static QString defaultCodeForStatus(std::optional<int> status);

    const std::optional<int>& statusCode() const { return statusCode_; }
    const QString& code() const { return code_; }
    const std::optional<QString>& message() const { return message_; }
    const FieldErrors& errors() const { return errors_; }
    const nlohmann::ordered_json& meta() const { return meta_; }
    const std::optional<std::chrono::seconds>& retryAfter() const { return retryAfter_; }

    bool isNetwork() const { return code_ == kNetworkError || code_ == kTimeout; }
    bool isCancelled() const { return code_ == kCancelled; }
    bool isStaleVersion() const { return code_ == kStaleVersion; }
    std::optional<QString> fieldError(const QString& name) const;
    QString displayMessage(const ErrorTexts& texts) const;
    // In the language of the given catalog (the active one, digit-shaping when eastern digits are chosen).
    QString displayMessage(const AppLocalizations& catalog) const;

    // "ApiException(404 NOT_FOUND: M)", absent parts written null. Holds no header or token.
    QString toString() const;
    const char* what() const noexcept override { return what_.c_str(); }

    bool operator==(const ApiException& other) const {
        return statusCode_ == other.statusCode_ && code_ == other.code_ && message_ == other.message_ &&
               errors_ == other.errors_ && meta_ == other.meta_ && retryAfter_ == other.retryAfter_;
    }

private:
    std::optional<int> statusCode_;
    QString code_;
    std::optional<QString> message_;
    FieldErrors errors_;
    nlohmann::ordered_json meta_;
    std::optional<std::chrono::seconds> retryAfter_;
    std::string what_;
};

// A local file that cannot be opened or read (an upload's photo); raised before any request is sent.
class FileSystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
