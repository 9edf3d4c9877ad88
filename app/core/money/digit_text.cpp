/*
 * Passes display text through one process-wide replaceable shaper, and turns eastern digits back
 * into 0-9. Until a shaper is set, display text comes back unchanged.
 */
#include "app/core/money/digit_text.h"

namespace {
std::function<QString(const QString&)>& shaperSlot() {
    static std::function<QString(const QString&)> shaper;
    return shaper;
}
}  // namespace

QString moneyDisplayDigits(const QString& text) {
    const auto& shaper = shaperSlot();
    return shaper ? shaper(text) : text;
}

void setMoneyDigitShaper(std::function<QString(const QString&)> shaper) { shaperSlot() = std::move(shaper); }

// Works in place, one character for one, so length and non-digits stay: U+0663 and U+06F3 both
// become "3".
QString moneyNormalizeDigits(const QString& text) {
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        if (c >= 0x0660 && c <= 0x0669)
            out[i] = QChar(u'0' + (c - 0x0660));
        else if (c >= 0x06F0 && c <= 0x06F9)
            out[i] = QChar(u'0' + (c - 0x06F0));
    }
    return out;
}
