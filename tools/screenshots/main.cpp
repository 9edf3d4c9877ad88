// Renders named screens and components (with their fake view models) to PNG files: each language, light and
// dark, at compact (800 px) and desktop (1280 px) widths. The page the desktop Google sign-in shows in the browser
// ("google-browser-page") is written as HTML files, one per outcome and language, to open in a browser.
//   screenshots [--widths=W,...] OUT_DIR [NAME ...]   (no names: every registered screen; --list prints the
//   names; --widths replaces 800 and 1280, say to look at a window between the two layouts' breakpoints)
//   screenshots --tree[=LANG] NAME ...   prints what screen readers get of each screen (role, name, states,
//   actions) at 1280 px in LANG (ckb when not given)
#include "app/features/auth/data/desktop/google_desktop_flow.h"
#include "tests/support/qml/accessible_tree.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

using namespace qml_support;

namespace {

const QString kBrowserPage = QStringLiteral("google-browser-page");

// The page as the browser gets it, without the HTTP head.
int writeBrowserPages(const QDir& out) {
    int written = 0;
    const std::pair<const char*, RedirectOutcome> outcomes[] = {{"signed-in", RedirectCode{QStringLiteral("c")}},
                                                                {"not-completed", RedirectCancelled{}}};
    for (const auto& [name, outcome] : outcomes)
        for (AppLanguage language : {AppLanguage::ckb, AppLanguage::ar, AppLanguage::en}) {
            const QByteArray answer = browserAnswer(outcome, language);
            QFile file(out.filePath(
                QStringLiteral("%1-%2-%3.html").arg(kBrowserPage, QLatin1String(name), languageCode(language))));
            if (file.open(QIODevice::WriteOnly) && file.write(answer.mid(answer.indexOf("\r\n\r\n") + 4)) > 0)
                ++written;
        }
    return written;
}

int printTrees(const QString& language, const QStringList& names) {
    int failures = 0;
    for (const QString& name : names) {
        const ScreenFixture* fixture = findScreenFixture(name);
        if (!fixture) {
            std::fprintf(stderr, "%s: no such screen\n", qPrintable(name));
            ++failures;
            continue;
        }
        QObject owner;
        QmlHarness harness(QSize(1280, 800));
        FixtureContext context{language, false, 1280, &owner, &harness.engine()};
        if (fixture->prepare) fixture->prepare(context);
        if (!harness.load(fixture->url, fixture->properties ? fixture->properties(context) : QVariantMap{})) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(harness.warnings().join('\n')));
            ++failures;
            continue;
        }
        harness.grab();
        if (fixture->shown) fixture->shown(harness);
        harness.settle();
        std::printf("== %s (%s)\n%s\n", qPrintable(name), qPrintable(language),
                    qPrintable(dumpTree(accessibleTree(harness.window()))));
        harness.waitForImages();
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == QStringLiteral("--list")) {
        for (const auto& f : screenFixtures()) std::printf("%s\n", qPrintable(f.name));
        std::printf("%s\n", qPrintable(kBrowserPage));
        return 0;
    }
    if (args.value(0).startsWith(QStringLiteral("--tree"))) {
        const QString language =
            args.value(0).startsWith(QStringLiteral("--tree=")) ? args.value(0).mid(7) : QStringLiteral("ckb");
        return printTrees(language, args.mid(1));
    }
    QList<int> widths{800, 1280};
    if (args.value(0).startsWith(QStringLiteral("--widths="))) {
        widths.clear();
        for (const QString& w : args.takeFirst().mid(9).split(u',', Qt::SkipEmptyParts))
            if (w.toInt() > 0) widths << w.toInt();
    }
    if (args.isEmpty() || widths.isEmpty() || args.value(0).startsWith(u'-')) {
        std::fprintf(stderr, "usage: screenshots [--widths=W,...] OUT_DIR [NAME ...] | --list\n");
        return 2;
    }
    QDir out(args.takeFirst());
    out.mkpath(QStringLiteral("."));
    int failures = 0, written = 0;
    for (const auto& fixture : screenFixtures()) {
        if (!args.isEmpty() && !args.contains(fixture.name)) continue;
        for (QString language : {"ckb", "ar", "en"}) {
            for (bool dark : {false, true}) {
                for (int width : widths) {
                    QObject owner;  // outlives the screen
                    QmlHarness harness(QSize(width, width < 1000 ? 700 : 800));
                    FixtureContext context{language, dark, width, &owner, &harness.engine()};
                    if (fixture.prepare) fixture.prepare(context);
                    if (!harness.load(fixture.url, fixture.properties ? fixture.properties(context) : QVariantMap{})) {
                        std::fprintf(stderr, "%s: %s\n", qPrintable(fixture.name),
                                     qPrintable(harness.warnings().join('\n')));
                        ++failures;
                        continue;
                    }
                    if (fixture.shown) {
                        harness.grab();  // a rendered frame first, so input finds the items
                        fixture.shown(harness);
                    }
                    harness.waitForImages();
                    // A drawn frame first: sizes that positioners settle while drawing (a column under an area
                    // that grows) start their own animations then, which the picture below lets finish.
                    harness.grab();
                    QString file = out.filePath(QStringLiteral("%1-%2-%3-%4.png")
                                                    .arg(fixture.name, language, dark ? "dark" : "light")
                                                    .arg(width));
                    if (!harness.grab().save(file)) ++failures;
                    else ++written;
                    for (const auto& w : harness.warnings())
                        std::fprintf(stderr, "%s: %s\n", qPrintable(fixture.name), qPrintable(w));
                }
            }
        }
    }
    std::printf("%d pictures written to %s\n", written, qPrintable(out.absolutePath()));
    if (args.isEmpty() || args.contains(kBrowserPage)) {
        const int pages = writeBrowserPages(out);
        std::printf("%d browser pages written to %s\n", pages, qPrintable(out.absolutePath()));
        if (pages != 6) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
