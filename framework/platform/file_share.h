#pragma once
// The app's one way to hand a file to the system share: share() writes the bytes into the private temporary
// folder's "share" subfolder under a bare name, then hands the file on. It answers false only when the user
// dismissed the chooser; a failure throws PlatformError (NoProgramError when nothing here opens such a file).
#include "framework/platform/platform_error.h"
#include "framework/providers/providers.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>

class QUrl;

namespace fw {

// No program on this computer opens the file: it stays where share() wrote it, at path.
class NoProgramError : public PlatformError {
public:
    explicit NoProgramError(QString path)
        : PlatformError(QStringLiteral("no_program"), QStringLiteral("no program opens the file")),
          path_(std::move(path)) {}
    const QString& path() const { return path_; }

private:
    QString path_;
};

class FileShare {
public:
    virtual ~FileShare() = default;
    // name: a bare file name (no separator, not "." or "..", else PlatformError("bad_name")); the file replaces
    // one of that name, owner-only. text: where the chooser cannot carry it beside the file, it goes on the
    // clipboard with the file (textOnClipboard()), so the user can paste it where the file goes.
    QCoro::Task<bool> share(QByteArray bytes, QString name, QString mimeType, QString text = {});
    // Whether a shared text ends up on the clipboard rather than in the chooser.
    virtual bool textOnClipboard() const { return false; }
    // Opens the folder that holds a file in the file manager; false when nothing opened it.
    virtual bool openFolder(const QString& filePath);
    // AppFolders::temporary() + "/share".
    static QString folder();
    // What share() writes to; throws PlatformError for a bad name or a write that fails.
    static QString write(const QByteArray& bytes, const QString& name);

protected:
    virtual QCoro::Task<bool> shareFile(QString path, QString mimeType, QString text) = 0;
};

// Linux: the desktop portal's chooser ("OpenFile" with the file's descriptor, asking the user which program);
// without a portal, the file opened in its default program, and NoProgramError when there is none. Neither
// carries a text: it goes on the clipboard with the file.
class SystemFileShare : public FileShare {
public:
    // Whether some program opens files of a media type; false only when the system says there is none.
    using ProgramCheck = std::function<QCoro::Task<bool>(QString mimeType)>;
    // busAddress: empty for the session bus. opener: the fallback (QDesktopServices::openUrl by default).
    // hasProgram: asked before the fallback (the desktop's default-program query when opener is the default
    // one; without it, every type counts as opened).
    explicit SystemFileShare(QString busAddress = {}, std::function<bool(const QUrl&)> opener = {},
                             ProgramCheck hasProgram = {});
    bool textOnClipboard() const override { return true; }

protected:
    QCoro::Task<bool> shareFile(QString path, QString mimeType, QString text) override;

private:
    QString busAddress_;
    std::function<bool(const QUrl&)> opener_;
    ProgramCheck hasProgram_;
};

extern const Provider<std::shared_ptr<FileShare>> fileShareProvider;

}  // namespace fw
