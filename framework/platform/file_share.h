#pragma once
// The app's one way to hand a file to the system share: share() writes the bytes into the private temporary
// folder's "share" subfolder under a bare name, then hands the file on. It answers false only when the user
// dismissed the chooser; a failure throws PlatformError.
#include "framework/providers/providers.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>

class QUrl;

namespace fw {

class FileShare {
public:
    virtual ~FileShare() = default;
    // name: a bare file name (no separator, not "." or "..", else PlatformError("bad_name")); the file replaces
    // one of that name, owner-only. text: what the chooser cannot carry beside a file is dropped.
    QCoro::Task<bool> share(QByteArray bytes, QString name, QString mimeType, QString text = {});
    // AppFolders::temporary() + "/share".
    static QString folder();
    // What share() writes to; throws PlatformError for a bad name or a write that fails.
    static QString write(const QByteArray& bytes, const QString& name);

protected:
    virtual QCoro::Task<bool> shareFile(QString path, QString mimeType, QString text) = 0;
};

// Linux: the desktop portal's chooser ("OpenFile" with the file's descriptor, asking the user which program);
// without a portal, the file opened in its default program.
class SystemFileShare : public FileShare {
public:
    // busAddress: empty for the session bus. opener: the fallback (QDesktopServices::openUrl by default).
    explicit SystemFileShare(QString busAddress = {}, std::function<bool(const QUrl&)> opener = {});

protected:
    QCoro::Task<bool> shareFile(QString path, QString mimeType, QString text) override;

private:
    QString busAddress_;
    std::function<bool(const QUrl&)> opener_;
};

extern const Provider<std::shared_ptr<FileShare>> fileShareProvider;

}  // namespace fw
