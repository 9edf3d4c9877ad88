// Answer bodies: content-type decoding, the envelope, the strict record readers and the error reader.
#include "app/core/network/api_exception.h"
#include "app/core/network/api_response.h"
#include "app/core/network/http_client.h"
#include "app/core/outbox/domain/outbox_item.h"
#include "app/core/records/app_config.h"
#include "app/features/app_config/data/app_config_repository.h"
#include "fuzz_support.h"

using json = nlohmann::ordered_json;
using fuzz::quietly;

// Decodes the input once and hands the same value to every reader in turn. The readers run inside
// quietly, but the ApiException loop does not, so a throw there leaves the target and libFuzzer
// reports it as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray raw = fuzz::bytes(data, size);
    const HttpHeaders headers{{"Content-Type", "application/json"}};
    const ResponseBody body = HttpClient::decodeBody(headers, raw, ResponseType::json);
    const json* parsed = std::get_if<json>(&body);
    // A body that did not decode to JSON becomes nullopt, so parseEnvelope also meets the case of
    // an answer without a value.
    const std::optional<json> value = parsed ? std::optional(*parsed) : std::nullopt;

    quietly([&] { parseEnvelope(value, Decode::object(&AppConfig::fromJson)); });
    quietly([&] { parseEnvelope(value, Decode::object(&AboutInfo::fromJson)); });
    quietly([&] { parseEnvelope(value, Decode::list(static_cast<Money (*)(const JsonReader&)>(&Money::fromJson))); });
    quietly([&] { parseEnvelope(value, Decode::map()); });
    if (parsed) {
        quietly([&] { AppConfigRepository::parseFaq(*parsed); });
        quietly([&] { AppConfigRepository::parseOnboarding(*parsed); });
        quietly([&] { OutboxDisplay::fromJson(*parsed); });
        quietly([&] { OutboxPhoto::fromJson(*parsed); });
        quietly([&] { Money::fromJson(*parsed); });
    }
    // This runs even when parsed is null, so the error reader is also tried without a body, once
    // for each status.
    for (int status : {401, 422, 429, 500}) {
        const ApiException e = ApiException::fromResponse(parsed, std::nullopt, status);
        (void)e.toString();
        (void)e.fieldError(QStringLiteral("amount"));
    }
    return 0;
}
