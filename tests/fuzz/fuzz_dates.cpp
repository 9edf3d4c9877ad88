// The ISO 8601 readers: instants, calendar days and the compact date field.
#include "app/core/l10n/date_l10n.h"
#include "app/core/utils/baghdad_calendar.h"
#include "framework/platform/instant.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fuzz::text(data, size);
    if (auto instant = fw::Instant::parseIso(text)) {
        (void)instant->toIsoUtc();
        (void)baghdadDate(*instant);
        (void)isoDateTime(*instant);
        if (text.endsWith(u'\n')) __builtin_trap();  // the strict reader ends at the true end
    }
    try {
        (void)parseIsoDate(text);
    } catch (const IsoDateError&) {}
    (void)AppDates::parseCompactDate(text);
    return 0;
}
