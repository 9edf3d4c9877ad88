/*
 * Turns transport failures and error answers into ApiException values and picks the sentence shown
 * for them. An exception already attached to a failure wins; otherwise the failure's kind decides,
 * and what remains is read from the answer's body, with a default code taken from the status.
 * Display text is chosen in a fixed order: certain client-made codes, then the server's message,
 * then the status or stale-version code.
 */
#include "app/core/network/api_exception.h"

#include "app/core/l10n/numerals.h"
#include "app/core/network/error_texts.h"
#include "app/core/network/http_types.h"

namespace {

using json = nlohmann::ordered_json;

// Text is taken without JSON quotes, and other values in their JSON form, so a field message of 12
// still shows as "12".
QString textFormOf(const json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return QStringLiteral("null");
    return QString::fromStdString(value.dump());
}

std::optional<QString> headerText(const HttpHeaders& headers, const QByteArray& name) {
    auto v = headers.value(name);
    if (!v) return std::nullopt;
    return QString::fromLatin1(*v);
}

}  // namespace

ApiException::ApiException(std::optional<int> statusCode, QString code, std::optional<QString> message,
                           FieldErrors errors, nlohmann::ordered_json meta,
                           std::optional<std::chrono::seconds> retryAfter)
    : statusCode_(statusCode),
      code_(std::move(code)),
      message_(std::move(message)),
      errors_(std::move(errors)),
      meta_(meta.is_object() ? std::move(meta) : nlohmann::ordered_json::object()),
      retryAfter_(retryAfter) {
    // Built last, since toString reads the fields set above, and kept as a member because what()
    // returns a pointer into it and must not throw.
    what_ = toString().toStdString();
}

// No status means there was no usable answer, hence the invalid-response code; unlisted statuses
// such as 409 or 500 share SERVER_ERROR.
QString ApiException::defaultCodeForStatus(std::optional<int> status) {
    if (!status) return kInvalidResponse;
    switch (*status) {
    case 401: return QStringLiteral("UNAUTHENTICATED");
    case 403: return QStringLiteral("FORBIDDEN");
    case 404: return QStringLiteral("NOT_FOUND");
    case 405: return QStringLiteral("METHOD_NOT_ALLOWED");
    case 422: return QStringLiteral("VALIDATION_ERROR");
    case 429: return QStringLiteral("TOO_MANY_REQUESTS");
    default: return QStringLiteral("SERVER_ERROR");
    }
}

ApiException ApiException::fromResponse(const json* body, std::optional<std::chrono::seconds> retryAfter,
                                        std::optional<int> status) {
    // Without a JSON object the status and retry delay still survive, so a 429 with an empty body
    // keeps its waiting time.
    if (!body || !body->is_object()) return ApiException(status, defaultCodeForStatus(status), {}, {}, {}, retryAfter);
    const json& b = *body;
    FieldErrors errors;
    if (auto it = b.find("errors"); it != b.end() && it->is_object()) {
        for (const auto& [field, value] : it->items()) {
            QStringList list;
            // A bare value is treated as a list of one: {"name": "taken"} gives the field "name"
            // the single message "taken".
            if (value.is_array()) {
                for (const auto& e : value) list.append(textFormOf(e));
            } else {
                list.append(textFormOf(value));
            }
            errors.emplace_back(QString::fromStdString(field), std::move(list));
        }
    }
    // A "code" or "message" of another type than text is read as absent.
    QString code;
    if (auto it = b.find("code"); it != b.end() && it->is_string())
        code = QString::fromStdString(it->get<std::string>());
    else code = defaultCodeForStatus(status);
    std::optional<QString> message;
    if (auto it = b.find("message"); it != b.end() && it->is_string())
        message = capServerText(QString::fromStdString(it->get<std::string>()));
    json meta = json::object();
    if (auto it = b.find("meta"); it != b.end() && it->is_object()) meta = *it;
    return ApiException(status, std::move(code), std::move(message), std::move(errors), std::move(meta), retryAfter);
}

ApiException ApiException::fromTransport(const TransportFailure& failure) {
    // Must come before the kind is looked at, or a more exact error already attached would be
    // replaced by a general one.
    if (auto* attached = failure.attachedException()) return *attached;
    switch (failure.kind) {
    case FailureKind::connectTimeout:
    case FailureKind::sendTimeout:
    case FailureKind::receiveTimeout:
    case FailureKind::decodingTimeout: return timeout();
    case FailureKind::certificateRefused:
    case FailureKind::connectionFailed: return networkError();
    case FailureKind::cancelled: return cancelled();
    case FailureKind::errorStatus:
    case FailureKind::other: break;
    }
    // Reached only for errorStatus and other; with no answer to read, the failure counts as a
    // network error.
    if (!failure.answer) return networkError();
    const HttpResponse& a = *failure.answer;
    return fromResponse(a.json(), parseRetryAfter(headerText(a.headers, "retry-after")), a.status);
}

std::optional<std::chrono::seconds> ApiException::parseRetryAfter(const std::optional<QString>& value) {
    if (!value) return std::nullopt;
    const QString t = value->trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    // Empty text and a lone sign hold no digits, so they yield none instead of zero.
    if (i == t.size()) return std::nullopt;
    qint64 seconds = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
        // Adding stops once the cap is reached, so a long digit run cannot overflow, yet later
        // characters are still checked. "99999999" stops at 99999 and is clamped to 86400, while
        // "99999x" yields none.
        if (seconds < kMaxRetryAfter.count()) seconds = seconds * 10 + (t[i].unicode() - u'0');
    }
    // "-0" counts as zero; other negative values yield none.
    if (negative) return seconds == 0 ? std::optional(std::chrono::seconds(0)) : std::nullopt;
    return std::chrono::seconds(std::min<qint64>(seconds, kMaxRetryAfter.count()));
}

std::optional<QString> ApiException::fieldError(const QString& name) const {
    // The first entry with the name decides: if its list is empty the result is none, even when a
    // later entry has the same name.
    for (const auto& [field, list] : errors_)
        if (field == name) return list.isEmpty() ? std::nullopt : std::optional(list.first());
    return std::nullopt;
}

QString ApiException::displayMessage(const ErrorTexts& texts) const {
    // These codes are tested before the message, so a server text sent with one of them is not
    // shown.
    if (code_ == kNetworkError) return texts.errorNetwork();
    if (code_ == kTimeout) return texts.errorTimeout();
    if (code_ == kInvalidResponse || code_ == kCancelled) return texts.errorUnknown();
    if (code_ == kSecureStorageUnavailable) return texts.errorSecureStorage();
    if (message_ && !message_->isEmpty()) return texts.displayDigits(*message_);
    // Without a Retry-After value the text names 60 seconds.
    if (statusCode_ == 429)
        return texts.errorTooManyRequests(retryAfter_ ? static_cast<int>(retryAfter_->count()) : 60);
    if (isStaleVersion()) return texts.errorStaleVersion();
    if (statusCode_ == 401) return texts.errorSessionExpired();
    return texts.errorUnknown();
}

QString ApiException::toString() const {
    // Passing all three to one arg call fills the places in a single pass, so a "%1" inside a
    // server message stays as it is.
    return QStringLiteral("ApiException(%1 %2: %3)")
        .arg(statusCode_ ? QString::number(*statusCode_) : QStringLiteral("null"), code_,
             message_ ? *message_ : QStringLiteral("null"));
}
