// Starts the real executable twice on the offscreen platform.
#include "tests/support/test_paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Points the home, config, data, cache and runtime folders into the temporary directory, so a run
// neither reads nor changes the user's own files. Both processes get the same environment, and the
// shared runtime folder is where the second finds the first.
QProcessEnvironment sandbox(const QTemporaryDir& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_QUICK_BACKEND", "software");
    env.insert("HOME", dir.filePath("home"));
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    env.insert("XDG_CACHE_HOME", dir.filePath("cache"));
    env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    QDir().mkpath(dir.filePath("runtime"));
    // A runtime folder is expected to be open to its owner only, so the permissions are set before
    // a program uses it.
    QFile::setPermissions(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return env;
}

bool waitFor(const std::function<bool()>& condition, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (condition()) return true;
        QThread::msleep(25);
    }
    // One last look after the time is up, for a change that came during the final sleep. It also
    // means the condition is tested at least once when ms is 0.
    return condition();
}

}  // namespace

TEST(HostTwoStarts, SecondStartExitsZeroAndTheFirstShowsItsWindow) {
    QTemporaryDir dir;
    const QProcessEnvironment env = sandbox(dir);

    QProcess first;
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(test_support::besideTestBinary(KIVORA_EXECUTABLE), {QStringLiteral("--startup")});
    ASSERT_TRUE(first.waitForStarted(5000));
    QByteArray firstOutput;
    auto readFirst = [&] {
        first.waitForReadyRead(25);
        // readAll() empties the process's buffer, so the output is collected here and a search
        // still finds lines that came earlier.
        firstOutput += first.readAll();
        return firstOutput;
    };
    // The first instance listens once its server socket exists.
    ASSERT_TRUE(waitFor(
        [&] {
            readFirst();
            return QFileInfo::exists(dir.filePath("runtime/kivora.single-instance"));
        },
        15000));
    readFirst();
    EXPECT_FALSE(firstOutput.contains("[kivora.host] window shown")) << firstOutput.constData();  // started hidden

    QProcess second;
    second.setProcessEnvironment(env);
    // The second start also asks to be hidden, yet it has to bring up the first one's window.
    second.start(test_support::besideTestBinary(KIVORA_EXECUTABLE), {QStringLiteral("--startup")});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    EXPECT_TRUE(waitFor([&] { return readFirst().contains("[kivora.host] window shown"); }, 10000))
        << firstOutput.constData();
    EXPECT_EQ(first.state(), QProcess::Running);
    // The first instance keeps running by design, so it is ended here, before the temporary
    // directory is removed.
    first.kill();
    first.waitForFinished(5000);
}
