#pragma once
// The profile screens' symbols in the app's icon font (Material Design Icons code points).
#include <QString>

namespace profile_glyphs {
inline QString of(char32_t code) { return QString::fromUcs4(&code, 1); }
inline constexpr char32_t email = 0xF01F0;     // envelope
inline constexpr char32_t phone = 0xF011C;     // mobile phone
inline constexpr char32_t whatsapp = 0xF05A3;
inline constexpr char32_t sms = 0xF0369;       // text message
inline constexpr char32_t devices = 0xF0FB0;   // a phone before a screen: the devices row and sign-out everywhere
inline constexpr char32_t signOut = 0xF0343;   // exit arrow
inline constexpr char32_t othersOut = 0xF1094; // several phones crossed out: all other devices
inline constexpr char32_t android = 0xF0032;
inline constexpr char32_t ios = 0xF0035;       // apple
inline constexpr char32_t otherDevice = 0xF0379;  // a monitor
inline constexpr char32_t qrReset = 0xF0432;   // qr code
inline constexpr char32_t grace = 0xF051F;     // timer sand
inline constexpr char32_t deleteForever = 0xF01B4;
}  // namespace profile_glyphs
