#pragma once
// Strict conversions between UTF-8 and UTF-16 and cuts that never split a surrogate pair.
#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// The most UTF-16 units WideToUtf8 reads of one text.
inline constexpr std::size_t kMaxWideUnits = 32767;

// Reads at most kMaxWideUnits units up to the terminating zero. Empty for null, empty or invalid UTF-16.
std::string WideToUtf8(const char16_t* text);
std::string WideToUtf8(std::u16string_view text);
// Empty for empty or invalid UTF-8 (overlong forms, surrogates, values above U+10FFFF, cut sequences).
std::u16string Utf8ToWide(std::string_view text);

// The first at most maxUnits units, one fewer when the cut would leave half of a surrogate pair.
std::u16string CutUtf16(std::u16string_view text, std::size_t maxUnits);

}  // namespace host
