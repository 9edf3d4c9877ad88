#include "host/core/autostart.h"

#include <vector>

namespace host {

std::u16string AutostartCommand(const std::u16string& executablePath) {
    return u"\"" + executablePath + u"\" --startup";
}

std::uint32_t StoredTextBytes(const std::u16string& text) {
    return static_cast<std::uint32_t>((text.size() + 1) * sizeof(char16_t));
}

std::optional<std::u16string> ReadWholePath(const PathReader& read) {
    // Long paths reach 32767 units; a buffer one larger tells a full path from a cut one.
    for (std::uint32_t size = 260; size <= 32768 * 2; size *= 2) {
        std::vector<char16_t> buffer(size, 0);
        const std::uint32_t n = read(buffer.data(), size);
        if (n == 0) return std::nullopt;
        if (n < size) return std::u16string(buffer.data(), n);
    }
    return std::nullopt;
}

}  // namespace host
