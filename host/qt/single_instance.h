#pragma once
// One running host per user session: a lock file and a local server in the user's runtime folder. A second start
// connects to the server, which is the whole request to show the window; nothing else crosses.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <memory>

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // folder: where the lock and the server live; empty for the user's runtime folder.
    explicit SingleInstance(QString folder = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the one instance (and listens for show requests).
    bool acquire();
    void release();
    // Asks the running instance to show its window; waits at most about two seconds for it to listen.
    void signalRunning();

    QString serverName() const;

signals:
    void showRequested();

private:
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};
