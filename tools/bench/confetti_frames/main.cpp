// Prints key=value lines for scripts/bench: every frame of the cleared-debt dialog over a page while its 70
// confetti pieces fall (the run's 1.4 s in 60 steps a second), and the same dialog under reduced motion (no
// confetti); the slowest frame of each, and the slowest with confetti against 16 ms as the ratio.
#include "framework/platform/motion_settings.h"
#include "framework/providers/providers.h"
#include "framework/providers/view_model.h"
#include "tools/bench/steady_heap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFrames = 84;  // 1.4 s at 60 frames a second

const char* kScene = R"(
import QtQuick
import Kivora.DebtDetail
import Kivora.Widgets
Item {
    width: 1280
    height: 800
    // A page behind the dialog: rows of text, as a debt's detail shows.
    Column {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12
        Repeater {
            model: 20
            KText { required property int index; text: "Entry " + index + " · 250,000 IQD · Car repair" }
        }
    }
    CelebrationDialog {
        objectName: "dialog"
        anchors.fill: parent
        body: "«Car repair» with Aram Karim is paid off."
    }
}
)";

// The slowest frame in milliseconds, the burst held at each step of its run.
double slowestMs(QQuickWindow& window, QQuickItem* root) {
    QQuickItem* burst = root->findChild<QQuickItem*>(QStringLiteral("confettiBurst"));
    std::vector<qint64> times;
    for (int i = 1; i <= kFrames; ++i) {
        if (burst) QMetaObject::invokeMethod(burst, "hold", Q_ARG(double, double(i) / (kFrames + 1)));
        QElapsedTimer t;
        t.start();
        const QImage frame = window.grabWindow();
        times.push_back(t.nsecsElapsed());
        if (frame.isNull()) std::puts("no frame");
    }
    return double(*std::max_element(times.begin(), times.end())) / 1e6;
}

// The scene in the window once the dialog has faded in: the window exposed (a grab of a window never exposed
// makes a renderer of its own each time) and the fade run, so the frames are the dialog's, not the page's.
QQuickItem* load(QQmlEngine& engine, QQuickWindow& window) {
    QQmlComponent c(&engine);
    c.setData(kScene, QUrl(QStringLiteral("bench_confetti.qml")));
    auto* item = qobject_cast<QQuickItem*>(c.create());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(c.errorString()));
        return nullptr;
    }
    item->setParentItem(window.contentItem());
    auto* dialog = item->findChild<QQuickItem*>(QStringLiteral("dialog"));
    QElapsedTimer waited;
    waited.start();
    while ((!window.isExposed() || !dialog || dialog->opacity() < 1.0) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    if (!window.isExposed() || !dialog || dialog->opacity() < 1.0) {
        std::fprintf(stderr, "the dialog did not show\n");
        delete item;
        return nullptr;
    }
    return item;
}

}  // namespace

int main(int argc, char** argv) {
    bench::steadyHeapForGrabs();
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    fw::ProviderContainer container;
    fw::setEngineContainer(&engine, &container);
    QQuickWindow window;
    window.resize(1280, 800);
    window.show();

    QQuickItem* falling = load(engine, window);
    if (!falling) return 1;
    slowestMs(window, falling);  // warm-up
    const double withConfetti = slowestMs(window, falling);
    delete falling;

    fw::MotionSettings::instance().setReduced(true);
    QQuickItem* still = load(engine, window);
    if (!still) return 1;
    slowestMs(window, still);
    const double reduced = slowestMs(window, still);
    delete still;

    std::printf("frames=%d\nslowest_ms=%.3f\nreduced_slowest_ms=%.3f\nratio=%.3f\n", kFrames, withConfetti, reduced,
                withConfetti / 16.0);
    return 0;
}
