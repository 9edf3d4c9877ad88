/*
 * Converts between UTF-8 and UTF-16 one code point at a time and shortens UTF-16 text. Both
 * directions are all or nothing: the first malformed sequence discards what was converted so far
 * and returns empty text. A caller that must tell bad input from empty input therefore has to look
 * at the input too.
 */
#include "host/core/text.h"

namespace host {

namespace {
bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The lead byte carries the length mark and the top bits, and each further byte carries six bits.
// For example, U+00E9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}
}  // namespace

std::string WideToUtf8(const char16_t* text) {
    if (!text) return {};
    std::size_t n = 0;
    while (n < kMaxWideUnits && text[n] != 0) ++n;
    return WideToUtf8(std::u16string_view(text, n));
}

std::string WideToUtf8(std::u16string_view text) {
    if (text.size() > kMaxWideUnits) text = text.substr(0, kMaxWideUnits);
    std::string out;
    // Three bytes per unit is the upper bound, since a surrogate pair needs four bytes for its two
    // units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (isHigh(u)) {
            if (i + 1 >= text.size() || !isLow(text[i + 1])) return {};
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600.
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (isLow(u)) {
            return {};
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::u16string Utf8ToWide(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        char32_t c;
        std::size_t len;
        if (b < 0x80) {
            c = b;
            len = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            // Lead bytes C0 and C1 are left out of this range because they could only start
            // overlong forms.
            c = b & 0x1F;
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            c = b & 0x0F;
            len = 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            c = b & 0x07;
            len = 4;
        } else {
            return {};
        }
        // Must come before the loop below, which reads the following bytes without a bounds check.
        if (i + len > text.size()) return {};
        for (std::size_t k = 1; k < len; ++k) {
            const unsigned char t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xC0) != 0x80) return {};
            c = (c << 6) | (t & 0x3F);
        }
        // Rejects values that a shorter sequence could hold: E0 80 80 decodes to 0, which is below
        // 0x800.
        if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF))) return {};
        if (c >= 0xD800 && c <= 0xDFFF) return {};
        if (c >= 0x10000) {
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += char16_t(c);
        }
        i += len;
    }
    return out;
}

std::u16string CutUtf16(std::u16string_view text, std::size_t maxUnits) {
    if (text.size() <= maxUnits) return std::u16string(text);
    std::size_t n = maxUnits;
    // text[n] exists because the text is longer than maxUnits. With "a", D83D, DE00 and a limit of
    // 2, the cut falls inside the pair and only "a" remains.
    if (n > 0 && isHigh(text[n - 1]) && isLow(text[n])) --n;
    return std::u16string(text.substr(0, n));
}

}  // namespace host
