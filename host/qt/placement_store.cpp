/*
 * Keeps the window's position, size and maximized state in an INI file. The constructor settles
 * the path once, and load and save each open their own QSettings on it. An absent or malformed
 * value comes back empty without keeping the others from loading.
 */
#include "host/qt/placement_store.h"

#include <QSettings>
#include <QStandardPaths>
#include <limits>

namespace {
// A value counts only when it is a whole number that fits the stored 32 bits (signed or not).
std::optional<std::uint32_t> readValue(const QSettings& settings, const char* name) {
    const QVariant v = settings.value(QLatin1String(name));
    if (!v.isValid()) return std::nullopt;
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    // Text such as 1.5 fails the parse, and 4294967296 is one past the upper bound, so both count
    // as absent.
    if (!ok || n < std::numeric_limits<std::int32_t>::min() || n > qlonglong(std::numeric_limits<std::uint32_t>::max()))
        return std::nullopt;
    // A negative number wraps modulo 2^32: -8 is returned as 4294967288, which has the same 32
    // bits.
    return static_cast<std::uint32_t>(n);
}
}  // namespace

IniPlacementStore::IniPlacementStore(QString path) : path_(std::move(path)) {
    if (path_.isEmpty())
        path_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QStringLiteral("/Brantol/Kivora.ini");
}

host::StoredPlacement IniPlacementStore::load() {
    QSettings s(path_, QSettings::IniFormat);
    return {readValue(s, host::kWindowX), readValue(s, host::kWindowY), readValue(s, host::kWindowWidth),
            readValue(s, host::kWindowHeight), readValue(s, host::kWindowMaximized)};
}

void IniPlacementStore::save(const host::PlacementValues& v) {
    QSettings s(path_, QSettings::IniFormat);
    s.setValue(QLatin1String(host::kWindowX), v.x);
    s.setValue(QLatin1String(host::kWindowY), v.y);
    s.setValue(QLatin1String(host::kWindowWidth), v.width);
    s.setValue(QLatin1String(host::kWindowHeight), v.height);
    s.setValue(QLatin1String(host::kWindowMaximized), v.maximized);
    s.sync();
}
