// Digit shaping of finished texts and typed digits back to ASCII.
#include "app/core/l10n/numerals.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fuzz::text(data, size);
    const QString shaped = displayDigits(text, Numerals::eastern);
    // Shaping only ever adds marks around hyphens: at most three units for one.
    if (shaped.size() > 3 * text.size()) __builtin_trap();
    if (displayDigits(text, Numerals::western).constData() != text.constData()) __builtin_trap();
    (void)normalizeDigits(shaped);
    if (capServerText(text).size() > text.size()) __builtin_trap();
    return 0;
}
