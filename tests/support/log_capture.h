#pragma once
// Collects the app's log lines while alive, for tests that check what was (or was not) logged.
#include <QStringList>
#include <QtGlobal>

namespace testing_support {

class LogCapture {
public:
    LogCapture() {
        lines().clear();
        previous_ =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) { lines() << msg; });
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    static QStringList& lines() {
        static QStringList l;
        return l;
    }

private:
    QtMessageHandler previous_;
};

}  // namespace testing_support
