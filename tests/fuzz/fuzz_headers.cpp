// Header values the client reads: Retry-After and the content type.
#include "app/core/network/api_exception.h"
#include "app/core/network/http_types.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray raw = fuzz::bytes(data, size);
    if (auto delay = ApiException::parseRetryAfter(QString::fromLatin1(raw))) {
        // A delay that was read must lie between zero and kMaxRetryAfter, both ends included; a
        // value that was refused is not checked.
        if (delay->count() < 0 || *delay > ApiException::kMaxRetryAfter) __builtin_trap();
    }
    (void)isJsonMediaType(raw);
    HttpHeaders headers;
    for (const QByteArray& line : raw.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Skips lines with no colon (-1) or an empty name (0). Only the first colon splits, so
        // "a:b:c" adds the name "a" with the value "b:c".
        if (colon > 0) headers.add(line.left(colon), line.mid(colon + 1).trimmed());
    }
    (void)headers.value("retry-after");
    (void)headers.values("content-type");
    headers.set("Retry-After", raw.left(16));
    headers.remove("content-type");
    return 0;
}
