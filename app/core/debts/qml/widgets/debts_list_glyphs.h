#pragma once
// Symbols of the icon font that the debts list, its quick filters, table and menu use.
#include <QString>

namespace debts_list_glyphs {
inline QString of(char32_t code) { return QString::fromUcs4(&code, 1); }
inline constexpr char32_t all = 0xF0279;          // format-list-bulleted
inline constexpr char32_t owedToMe = 0xF09B8;     // arrow-bottom-left-thick: money coming back
inline constexpr char32_t iOwe = 0xF09C6;         // arrow-top-right-thick: money going out
inline constexpr char32_t overdue = 0xF05D6;      // alert-circle-outline
inline constexpr char32_t missed = 0xF002A;       // alert-outline
inline constexpr char32_t pending = 0xF051F;      // timer-sand
inline constexpr char32_t settled = 0xF05E1;      // check-circle-outline
inline constexpr char32_t archived = 0xF120E;     // archive-outline
inline constexpr char32_t noMatch = 0xF0349;      // magnify
inline constexpr char32_t noDebts = 0xF0219;      // file-document-outline
inline constexpr char32_t open = 0xF03CC;         // open-in-new
inline constexpr char32_t qr = 0xF0432;           // qrcode
inline constexpr char32_t statement = 0xF09ED;    // text-box-outline
inline constexpr char32_t sortUp = 0xF005D;       // arrow-up: lowest first
inline constexpr char32_t sortDown = 0xF0045;     // arrow-down: highest or soonest first
inline constexpr char32_t calendar = 0xF00F0;     // calendar-clock: a debt due later
inline constexpr char32_t search = 0xF0349;       // magnify
inline constexpr char32_t more = 0xF01D9;         // dots-vertical
}  // namespace debts_list_glyphs
