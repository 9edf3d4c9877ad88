#pragma once
// The per-user autostart entry on Linux: an XDG autostart file whose command is the executable's quoted path and
// " --startup", as on Windows.
#include "host/core/host_actions.h"

#include <QString>
#include <optional>

class XdgAutostartEntry : public host::AutostartEntry {
public:
    // Empty folder: the user's "autostart" configuration folder. Empty executable: this program.
    explicit XdgAutostartEntry(QString folder = {}, QString executable = {});
    bool IsEnabled() override;
    bool Set(bool on) override;
    QString filePath() const;
    // The Exec line's value: the command with the characters the desktop-entry format reserves escaped; none for
    // a path with a control character the format cannot carry (newline, tab and CR are escaped).
    static std::optional<QString> execValue(const QString& executable);

private:
    QString folder_;
    QString executable_;
};
