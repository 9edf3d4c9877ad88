// Shows the screenshot fixtures one after another in a real window, on request, for a tool that reads the
// window from outside (the accessibility tree over AT-SPI). Commands arrive on standard input, one a line:
//   show NAME LANGUAGE [WIDTH]   replaces the shown screen; answers "shown NAME" or "failed NAME: why"
//   quit
// Every answer is one line on standard output. `fixture_host --list` prints the fixtures' names.
#include "framework/ui/password_accessible.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

using namespace qml_support;

namespace {

struct Shown {
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();  // outlives the screen
    std::unique_ptr<QmlHarness> harness;
};

void answer(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString show(std::unique_ptr<Shown>& current, const QString& name, const QString& language, int width) {
    const ScreenFixture* fixture = findScreenFixture(name);
    if (!fixture) return QStringLiteral("failed %1: no such fixture").arg(name);
    current.reset();  // one window at a time: the tree holds only the screen asked for
    auto next = std::make_unique<Shown>();
    next->harness = std::make_unique<QmlHarness>(QSize(width, width < 1000 ? 700 : 800));
    QmlHarness& harness = *next->harness;
    harness.window().setTitle(name);
    FixtureContext context{language, false, width, next->owner.get(), &harness.engine()};
    if (fixture->prepare) fixture->prepare(context);
    if (!harness.load(fixture->url, fixture->properties ? fixture->properties(context) : QVariantMap{}))
        return QStringLiteral("failed %1: %2").arg(name, harness.warnings().join(u' ').simplified());
    harness.grab();
    if (fixture->shown) {
        fixture->shown(harness);
        harness.grab();
    }
    harness.waitForImages();
    harness.settle();
    for (const QString& w : harness.warnings()) std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(w));
    current = std::move(next);
    return QStringLiteral("shown %1").arg(name);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--list") == 0) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (app.arguments().value(1) == QStringLiteral("--list")) {
        for (const auto& f : screenFixtures()) std::printf("%s\n", qPrintable(f.name));
        return 0;
    }
    fw::installPasswordAccessibility();  // as the client does
    std::unique_ptr<Shown> current;
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            app.quit();
            return;
        }
        pending.append(buffer, n);
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            const QStringList words = QString::fromUtf8(pending.left(end)).split(u' ', Qt::SkipEmptyParts);
            pending.remove(0, end + 1);
            if (words.value(0) == QStringLiteral("quit")) {
                app.quit();
                return;
            }
            if (words.value(0) == QStringLiteral("show") && words.size() >= 3)
                answer(show(current, words[1], words[2], words.value(3, QStringLiteral("800")).toInt()));
            else answer(QStringLiteral("failed: unknown command"));
        }
    });
    const int status = app.exec();
    current.reset();
    return status;
}
