#pragma once
// The reports' symbols in the app's icon font (Material Design Icons code points): one glyph a role. The
// installment glyph is the installment debt type's own, the money glyphs the debt screens' own.
#include <QString>

namespace report_glyphs {
inline QString of(char32_t code) { return QString::fromUcs4(&code, 1); }
inline constexpr char32_t summary = 0xF0128;      // chart-bar
inline constexpr char32_t byFriend = 0xF000E;     // account-multiple
inline constexpr char32_t statement = 0xF09ED;    // text-box-outline
inline constexpr char32_t payments = 0xF0114;     // cash
inline constexpr char32_t monthly = 0xF0279;      // format-list-bulleted: one line a month
inline constexpr char32_t overdue = 0xF05D6;      // alert-circle-outline
inline constexpr char32_t installment = 0xF0E17;  // calendar-month: the installment debt type
inline constexpr char32_t moneyIn = 0xF09B8;      // arrow-bottom-left-thick
inline constexpr char32_t moneyOut = 0xF09C6;     // arrow-top-right-thick
inline constexpr char32_t settled = 0xF05E1;      // check-circle-outline
inline constexpr char32_t waiting = 0xF051F;      // timer-sand
inline constexpr char32_t discount = 0xF04FC;     // tag-outline
inline constexpr char32_t openLine = 0xF0766;     // circle-outline
inline constexpr char32_t calendar = 0xF00ED;     // the custom period pill
inline constexpr char32_t people = 0xF000E;       // the people chip
inline constexpr char32_t remove = 0xF0156;       // close
inline constexpr char32_t share = 0xF0497;        // share-variant
inline constexpr char32_t print = 0xF042A;        // printer
inline constexpr char32_t pdf = 0xF0226;          // file-pdf-box
inline constexpr char32_t csv = 0xF0219;          // file-document-outline
inline constexpr char32_t pending = 0xF051F;      // timer-sand: the pending status filter
inline constexpr char32_t deleted = 0xF09E7;      // delete-outline: the deleted-debts filter
inline constexpr char32_t chevron = 0xF0142;      // chevron-right, mirrored right to left
inline constexpr char32_t checked = 0xF05E0;      // check-circle
inline constexpr char32_t unchecked = 0xF0766;    // circle-outline
}  // namespace report_glyphs
