#pragma once
// Shared bits of the fuzz targets: the input as text in the two ways the app meets it.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}
inline QString text(const uint8_t* data, size_t size) { return QString::fromUtf8(bytes(data, size)); }

// Runs one read, taking the readers' own refusals (decode, answer and format errors are all std::exception);
// anything else, or a sanitizer report, is a fault.
template <typename F>
void quietly(F f) {
    try {
        f();
    } catch (const std::exception&) {}
}

}  // namespace fuzz
