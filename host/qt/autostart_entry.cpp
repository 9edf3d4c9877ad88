#include "host/qt/autostart_entry.h"

#include "host/core/autostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

XdgAutostartEntry::XdgAutostartEntry(QString folder, QString executable)
    : folder_(std::move(folder)), executable_(std::move(executable)) {
    if (folder_.isEmpty())
        folder_ =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

QString XdgAutostartEntry::filePath() const { return QDir(folder_).filePath(QStringLiteral("kivora.desktop")); }

std::optional<QString> XdgAutostartEntry::execValue(const QString& executable) {
    // A reader undoes the value's string escapes (\\ \n \t \r) first and then the command's quoting (inside
    // quotes \ " ` $ take a backslash), so the quoting is written first here: a literal backslash ends up as four.
    // A literal % is written twice, as field codes ask.
    QString quoted;
    for (const QChar c : executable) {
        if (c == u'\\' || c == u'"' || c == u'`' || c == u'$') quoted += u'\\';
        if (c == u'%') quoted += u'%';
        quoted += c;
    }
    const QString command = QString::fromStdU16String(host::AutostartCommand(quoted.toStdU16String()));
    QString value;
    for (const QChar c : command) {
        if (c == u'\\') value += QStringLiteral("\\\\");
        else if (c == u'\n') value += QStringLiteral("\\n");
        else if (c == u'\t') value += QStringLiteral("\\t");
        else if (c == u'\r') value += QStringLiteral("\\r");
        // Other control characters have no spelling in the format at all.
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F) return std::nullopt;
        else value += c;
    }
    return value;
}

bool XdgAutostartEntry::IsEnabled() {
    const QFileInfo info(filePath());
    return info.exists() && info.isFile() && info.isReadable();
}

bool XdgAutostartEntry::Set(bool on) {
    if (!on) {
        QFile file(filePath());
        return !file.exists() || file.remove();
    }
    const QString executable = executable_.isEmpty() ? QCoreApplication::applicationFilePath() : executable_;
    if (executable.isEmpty()) return false;  // never write a command without its program
    const std::optional<QString> exec = execValue(executable);
    if (!exec) return false;  // a path the entry cannot spell would start something else
    if (!QDir().mkpath(folder_)) return false;
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QString text =
        QStringLiteral("[Desktop Entry]\nType=Application\nName=Kivora\nExec=%1\nX-GNOME-Autostart-enabled=true\n")
            .arg(*exec);
    file.write(text.toUtf8());
    return file.commit();
}
