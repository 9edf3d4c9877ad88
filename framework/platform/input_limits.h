#pragma once
// Bounds on what the app accepts from the server and from its own files, in one place. Past a bound the input is
// refused as a whole (never cut), and the refusal is logged once per kind, never with the content.
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace fw::limits {

// Copies, comparisons and dumps of a JSON value recurse; 64 levels is far past any record and far below the stack.
inline constexpr int kMaxJsonDepth = 64;
// Building a JSON tree takes time in its size: one object past this many members, or a text past this many values
// (every number, text, list and object counts), is refused. A page of debts holds a small fraction of either.
inline constexpr int kMaxJsonMembers = 10000;
inline constexpr std::int64_t kMaxJsonValues = 500000;
// The largest JSON answer; the biggest list page is well under a megabyte.
inline constexpr std::int64_t kMaxJsonAnswerBytes = 8 * 1024 * 1024;
// The largest file download (statement PDFs, pictures), kept in memory until it is written out.
inline constexpr std::int64_t kMaxDownloadBytes = 64 * 1024 * 1024;
// However steadily an answer trickles in, a request that still runs after this long has failed.
inline constexpr std::chrono::milliseconds kRequestDeadline{180000};
// A server text (a message, a name) longer than this is cut before digit shaping and display.
inline constexpr std::size_t kMaxServerTextChars = 4000;

enum class Refusal { jsonTooDeep, jsonTooLarge, answerTooLarge, requestTooSlow };

// Logs the first refusal of each kind in this process.
void logRefusal(Refusal kind);

}  // namespace fw::limits
