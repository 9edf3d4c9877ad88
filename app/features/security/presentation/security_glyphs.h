#pragma once
// The lock's symbols in the app's icon font (Material Design Icons code points).
#include <QString>

namespace security_glyphs {
inline QString of(char32_t code) { return QString::fromUcs4(&code, 1); }
inline constexpr char32_t lock = 0xF033E;
inline constexpr char32_t lockOpen = 0xF0FC6;
inline constexpr char32_t fingerprint = 0xF0237;
inline constexpr char32_t face = 0xF0C7B;
inline constexpr char32_t backspace = 0xF0B5C;
inline constexpr char32_t changePin = 0xF0773;  // lock-reset
inline constexpr char32_t timer = 0xF051B;
}  // namespace security_glyphs
