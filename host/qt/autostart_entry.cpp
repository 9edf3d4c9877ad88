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
        folder_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

QString XdgAutostartEntry::filePath() const { return QDir(folder_).filePath(QStringLiteral("kivora.desktop")); }

QString XdgAutostartEntry::execValue(const QString& executable) {
    // Inside the quotes the format reserves \ " ` $; a literal % is written twice.
    QString quoted;
    for (const QChar c : executable) {
        if (c == u'\\' || c == u'"' || c == u'`' || c == u'$') quoted += u'\\';
        if (c == u'%') quoted += u'%';
        quoted += c;
    }
    const std::u16string command = host::AutostartCommand(quoted.toStdU16String());
    return QString::fromStdU16String(command);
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
    if (!QDir().mkpath(folder_)) return false;
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Kivora\nExec=%1\nX-GNOME-Autostart-enabled=true\n")
                             .arg(execValue(executable));
    file.write(text.toUtf8());
    return file.commit();
}
