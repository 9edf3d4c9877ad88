#pragma once
// The frame measurement the scroll benchmarks share: a screen made as the page stack makes a page, its paged list
// scrolled 400 px a frame, each frame timed from the step to the drawn window, beside a bare window's frames.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

struct Frames {
    double median = -1;
    double p95 = -1;
    double max = -1;
    double open = -1;  // from making the screen to its first drawn frame with the rows
};

inline Frames figures(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[size_t(times.size() * 0.95)], times.back()};
}

inline QQuickItem* named(QQuickItem* item, const char* name) {
    if (item->objectName() == QLatin1String(name)) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = named(child, name)) return found;
    return nullptr;
}

// One frame: the step, the events it posts, the drawn window, and the deletions of the rows let go in it, as the
// client's event loop does after each pass; called from here, outside any loop, they would pile up and land in a
// later frame or list.
template <typename Step>
double frame(QQuickWindow& window, Step step) {
    QElapsedTimer t;
    t.start();
    step();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    const QImage drawn = window.grabWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double ms = t.nsecsElapsed() / 1e6;
    if (drawn.isNull()) std::puts("no frame");
    return ms;
}

// The baseline: the same window and frame steps with one moving rectangle, what a frame costs without the list.
inline Frames bare(QQmlEngine& engine, int width, int frames) {
    QQuickWindow window;
    window.resize(width, 800);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nRectangle { width: 100; height: 100; color: \"steelblue\" }",
                      QUrl(QStringLiteral("bench_bare.qml")));
    std::unique_ptr<QQuickItem> box(qobject_cast<QQuickItem*>(component.create()));
    if (!box) return {};
    box->setParentItem(window.contentItem());
    window.show();
    window.grabWindow();
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) times.push_back(frame(window, [&] { box->setY((i * 40) % 700); }));
    return figures(std::move(times));
}

// Made as the page stack's loader makes a page: in the window and sized before it completes, so the screen
// starts in the layout of its width and its list meets the cached rows at its real size; then the window shows.
inline QQuickItem* makePage(QQmlEngine& engine, QQmlComponent& component, QQuickWindow& window,
                            const QVariantMap& initial = {}) {
    QObject* made = component.beginCreate(engine.rootContext());
    auto* screen = qobject_cast<QQuickItem*>(made);
    if (!screen) {
        delete made;
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return nullptr;
    }
    if (!initial.isEmpty()) component.setInitialProperties(screen, initial);
    screen->setParentItem(window.contentItem());
    screen->setSize(window.size());
    component.completeCreate();
    window.show();
    return screen;
}

// Settled: the list's own start (it puts the first rows under the header) runs in a few drawn passes before the
// first step. Returns the time `opening` shows at the first of them.
inline double settle(QQuickWindow& window, const QElapsedTimer& opening = {}) {
    double open = -1;
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.grabWindow();
        if (i == 0 && opening.isValid()) open = opening.nsecsElapsed() / 1e6;
    }
    return open;
}

// The screen at `url` in a window `width` wide, once its list (`listName`) holds `rows` rows, scrolled for
// `frames` frames. `shown` runs once the window is shown (a search to start, say).
inline Frames scroll(QQmlEngine& engine, const QString& url, int width, int frames, int rows,
                     const std::function<void(QQuickItem* screen)>& shown = {}, const char* listName = "pagedListViewList") {
    QQuickWindow window;
    window.resize(width, 800);
    QQmlComponent component(&engine, QUrl(url));
    QElapsedTimer opening;
    opening.start();
    QQuickItem* screen = makePage(engine, component, window, {{"route", QVariantMap{}}});
    if (!screen) return {};
    if (shown) {
        QCoreApplication::processEvents();
        shown(screen);
    }
    QQuickItem* list = nullptr;
    for (int i = 0; i < 2000; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        list = named(window.contentItem(), listName);
        if (list && list->property("count").toInt() >= rows) break;
    }
    if (!list || list->property("count").toInt() < rows) {
        std::fprintf(stderr, "the list did not load\n");
        delete screen;
        return {};
    }
    const double open = settle(window, opening);
    std::vector<double> times;
    double y = list->property("contentY").toDouble();
    for (int i = 0; i < frames; ++i)
        times.push_back(frame(window, [&] {
            y += 400;
            list->setProperty("contentY", y);
        }));
    delete screen;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Frames out = figures(std::move(times));
    out.open = open;
    return out;
}

// What the scroll benchmarks over two widths run and print: bare windows at 800 and 1280 px, a warm-up (the engine
// compiles the components once), both widths, then key=value lines "bare_<w>_median_ms", "<prefix>_<w>_median_ms",
// "_p95_ms", "_max_ms", "_vs_bare" and the ratio: the slowest frame of both against 16 ms. False when a run failed.
inline bool twoWidths(QQmlEngine& engine, const char* prefix, const std::function<Frames(int width, int frames)>& scroll,
                      int frames = 200, int warmUp = 10) {
    const Frames bare800 = bare(engine, 800, 200);
    const Frames bare1280 = bare(engine, 1280, 200);
    if (bare800.median < 0 || bare1280.median < 0) return false;
    scroll(800, warmUp);
    const Frames at800 = scroll(800, frames);
    const Frames at1280 = scroll(1280, frames);
    if (at800.p95 < 0 || at1280.p95 < 0) return false;
    std::printf("bare_800_median_ms=%.2f\nbare_1280_median_ms=%.2f\n", bare800.median, bare1280.median);
    const struct {
        int width;
        const Frames& f;
        const Frames& bare;
    } runs[] = {{800, at800, bare800}, {1280, at1280, bare1280}};
    for (const auto& r : runs)
        std::printf("%s_%d_median_ms=%.2f\n%s_%d_p95_ms=%.2f\n%s_%d_max_ms=%.2f\n%s_%d_vs_bare=%.2f\n", prefix, r.width,
                    r.f.median, prefix, r.width, r.f.p95, prefix, r.width, r.f.max, prefix, r.width,
                    r.f.median / std::max(0.01, r.bare.median));
    std::printf("ratio=%.3f\n", std::max(at800.max, at1280.max) / 16.0);
    return true;
}

}  // namespace bench
