// Amounts as typed and as sent: the strict decimal reader, amount input and its formatter.
#include "app/core/money/amount_input.h"
#include "app/core/money/money.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fuzz::text(data, size);
    for (Currency currency : {Currency::iqd, Currency::usd}) {
        (void)Money::parseMinor(text, currency);
        const auto typed = AmountInput::parse(text, currency);
        const QString shown = AmountInput::format(text, currency);
        // What parses is what the field shows: the formatted text reads back as the same amount.
        if (typed && AmountInput::parse(shown, currency) != typed) __builtin_trap();
        if (typed) (void)AmountInput::textFor(*typed, currency);
        AmountInputFormatter formatter(currency);
        (void)formatter.formatEditUpdate({}, AmountEditValue{text, int(size % 7) - 1, int(size % 5) - 1});
    }
    return 0;
}
