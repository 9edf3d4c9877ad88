#pragma once
// The per-user autostart entry's command.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace host {

// The executable's path in double quotation marks, a space and "--startup".
std::u16string AutostartCommand(const std::u16string& executablePath);
// The stored size of a text in bytes, counting its terminating zero.
std::uint32_t StoredTextBytes(const std::u16string& text);

// Reads a path through a call with the semantics of the system's module-file-name query: it fills a buffer of the
// given size and returns the units written, or the buffer size when the path was cut (0 on failure). The buffer
// grows until the path fits; none when it cannot be read whole.
using PathReader = std::function<std::uint32_t(char16_t* buffer, std::uint32_t size)>;
std::optional<std::u16string> ReadWholePath(const PathReader& read);

}  // namespace host
