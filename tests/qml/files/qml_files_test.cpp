// Every QML file of every module compiles (ahead of time) without a warning. The screens with a fixture are drawn
// by the load binaries (tests/qml/load).
#include "tests/support/qml/qml_harness.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQml/qqmlprivate.h>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {
// The engine asks its cache hooks in the order they were registered, the modules' ahead-of-time units first:
// a hook registered by the test is asked only for a file that none of them holds, which the engine then
// compiles from its source.
QList<QUrl> compiledAtRunTime;
const QQmlPrivate::CachedQmlUnit* recordMiss(const QUrl& url) {
    compiledAtRunTime.append(url);
    return nullptr;
}
struct MissRecorder {
    MissRecorder() {
        compiledAtRunTime.clear();
        QQmlPrivate::RegisterQmlUnitCacheHook hook{0, &recordMiss};
        QQmlPrivate::qmlregister(QQmlPrivate::QmlUnitCacheHookRegistration, &hook);
    }
    ~MissRecorder() { QQmlPrivate::qmlunregister(QQmlPrivate::QmlUnitCacheHookRegistration, quintptr(&recordMiss)); }
};
}  // namespace

// Every file also comes ahead-of-time compiled by qmlcachegen: the engine loads the cached unit and compiles
// nothing at run time.
TEST(QmlFiles, EveryFileCompilesAndLoadsItsCachedUnit) {
    MissRecorder recorder;
    auto files = QmlHarness::allQmlFiles();
    ASSERT_FALSE(files.isEmpty());
    for (const QUrl& url : files) {
        QmlHarness harness;
        EXPECT_TRUE(harness.compiles(url)) << url.toString().toStdString();
        EXPECT_TRUE(harness.warnings().isEmpty()) << url.toString().toStdString() << "\n"
                                                  << harness.warnings().join("\n").toStdString();
    }
    for (const QUrl& url : compiledAtRunTime)
        EXPECT_FALSE(files.contains(url)) << "compiled at run time: " << url.toString().toStdString();

    // The recorder sees a file that has no cached unit.
    QTemporaryDir dir;
    QFile file(dir.filePath("Plain.qml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQml\nQtObject {}\n");
    file.close();
    QmlHarness harness;
    EXPECT_TRUE(harness.compiles(QUrl::fromLocalFile(file.fileName())));
    EXPECT_TRUE(compiledAtRunTime.contains(QUrl::fromLocalFile(file.fileName())));
}

TEST(TestRun, WritesNothingIntoTheRealHomeFolder) {
    // The QML disk cache and every app folder live in the run's own folder under the temporary folder.
    for (auto location : {QStandardPaths::CacheLocation, QStandardPaths::AppLocalDataLocation,
                          QStandardPaths::ConfigLocation, QStandardPaths::HomeLocation})
        EXPECT_TRUE(QStandardPaths::writableLocation(location).startsWith(QDir::tempPath() + "/"))
            << QStandardPaths::writableLocation(location).toStdString();
}
