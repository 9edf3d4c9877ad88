#pragma once
// The frame measurement the scroll benchmarks share: a screen made as the page stack makes a page, its paged list
// scrolled 400 px a frame, each frame timed from the step to the drawn window, beside a bare window's frames and
// beside a plain list of the same run: a stock ListView of as many rows, each showing the texts the screen's rows
// showed with stock Text items, scrolled the same way. The plain list pays what any list pays on this machine
// (making rows, laying out and drawing their texts, the grab), so a screen's frames against it say what its own
// rows add, whatever the CPU.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace bench {

// Where a frame's time goes, each the median over the frames: making is the step (the view makes the rows coming
// in and lets go of those leaving), the events it posts and the polish, up to the scene graph's sync; sync copies
// the items' state into the scene graph; render is the scene graph drawing the window; the rest is the grab's
// read-back.
struct Parts {
    double making = -1;
    double sync = -1;
    double render = -1;
};

struct Frames {
    double median = -1;
    double p95 = -1;
    double max = -1;
    double open = -1;  // from making the screen to its first drawn frame with the rows
    Parts parts;
    // The plain list of the same rows in the same run (no plain list: -1).
    double plainMedian = -1;
    double plainP95 = -1;
    double plainMax = -1;
    Parts plainParts;
    // The verdict's figure: the 95th percentile frame against the plain list's.
    double vsPlain() const { return plainP95 > 0 ? p95 / plainP95 : -1; }
};

inline double medianOf(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline Frames figures(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[size_t(times.size() * 0.95)], times.back()};
}

// Times the scene graph's steps of every frame drawn in a window: the moments its sync and its render begin and
// the render ends, read by frame() against the frame's start. The first of each in a frame counts: the grab draws
// the window again, over a scene with nothing left to draw.
class FrameClock {
public:
    explicit FrameClock(QQuickWindow& window) {
        clock_.start();
        const auto first = [this](qint64& at) {
            return [this, &at] {
                if (at < 0) at = clock_.nsecsElapsed();
            };
        };
        QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, first(syncAt_), Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::beforeRendering, &window, first(renderAt_), Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::afterRendering, &window, first(renderedAt_), Qt::DirectConnection);
    }
    qint64 now() const { return clock_.nsecsElapsed(); }
    void begin() {
        startAt_ = now();
        syncAt_ = renderAt_ = renderedAt_ = -1;
    }
    // The frame's parts in ms, once it is drawn (those the window did not signal stay out).
    void end() {
        if (syncAt_ < startAt_ || renderAt_ < syncAt_ || renderedAt_ < renderAt_) return;
        making_.push_back((syncAt_ - startAt_) / 1e6);
        sync_.push_back((renderAt_ - syncAt_) / 1e6);
        render_.push_back((renderedAt_ - renderAt_) / 1e6);
    }
    Parts parts() const { return {medianOf(making_), medianOf(sync_), medianOf(render_)}; }

private:
    QElapsedTimer clock_;
    qint64 startAt_ = 0, syncAt_ = -1, renderAt_ = -1, renderedAt_ = -1;
    std::vector<double> making_, sync_, render_;
};

// Runs the event loop until `done` holds or `ms` have passed: whether it held. A count of passes is no measure of
// time: with nothing posted yet a pass returns at once, so a server thread that answers late on a loaded machine
// (or under the sanitizers) would be given up on within milliseconds.
inline bool waitUntil(const std::function<bool()>& done, int ms = 60000) {
    QElapsedTimer waited;
    waited.start();
    QTimer tick;  // wakes the wait below when nothing else is posted
    tick.start(5);
    while (!done()) {
        if (waited.hasExpired(ms)) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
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
double frame(QQuickWindow& window, Step step, FrameClock* clock = nullptr) {
    QElapsedTimer t;
    t.start();
    if (clock) clock->begin();
    step();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    const QImage drawn = window.grabWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double ms = t.nsecsElapsed() / 1e6;
    if (clock) clock->end();
    if (drawn.isNull()) std::puts("no frame");
    return ms;
}

// Frames of `list` scrolled `step` px each, never past the end of what it has loaded: the times of each. `moves`
// gets how far each frame moved the list.
inline std::vector<double> scrollFrames(QQuickWindow& window, QQuickItem* list, int frames, double step,
                                        FrameClock* clock, std::vector<double>* moves = nullptr) {
    std::vector<double> times;
    double y = list->property("contentY").toDouble();
    for (int i = 0; i < frames; ++i)
        times.push_back(frame(
            window,
            [&] {
                const double end =
                    list->property("originY").toDouble() + list->property("contentHeight").toDouble() - list->height();
                const double from = y;
                y = std::min(y + step, std::max(y, end));
                list->setProperty("contentY", y);
                if (moves) moves->push_back(y - from);
            },
            clock));
    return times;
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

// The visible texts of `item` and its children, each as {s: text, x, y (in `row`), w: width, f: font}, and
// its pictures as {s: source, x, y, w, h}.
inline void shownIn(QQuickItem* item, QQuickItem* row, QVariantList& texts, QVariantList& pictures) {
    if (!item->isVisible() || item->opacity() <= 0) return;
    const QPointF at = item->mapToItem(row, QPointF(0, 0));
    if (item->inherits("QQuickText")) {
        if (const QString text = item->property("text").toString(); !text.isEmpty())
            texts.append(QVariantMap{
                {"s", text}, {"x", at.x()}, {"y", at.y()}, {"w", item->width()}, {"f", item->property("font")}});
    } else if (item->inherits("QQuickImage")) {
        if (const QUrl source = item->property("source").toUrl(); !source.isEmpty())
            pictures.append(
                QVariantMap{{"s", source}, {"x", at.x()}, {"y", at.y()}, {"w", item->width()}, {"h", item->height()}});
    }
    for (QQuickItem* child : item->childItems()) shownIn(child, row, texts, pictures);
}

// The rows of a ListView in view now, header and footer left out: each {h: height, t: its texts, i: its pictures}.
inline QVariantList rowsInView(QQuickItem* list) {
    QVariantList rows;
    auto* content = list->property("contentItem").value<QQuickItem*>();
    if (!content) return rows;
    const auto* header = list->property("headerItem").value<QQuickItem*>();
    const auto* footer = list->property("footerItem").value<QQuickItem*>();
    const double top = list->property("contentY").toDouble();
    const double bottom = top + list->height();
    for (QQuickItem* row : content->childItems()) {
        if (row == header || row == footer || !row->isVisible() || row->height() <= 0) continue;
        if (row->y() + row->height() <= top || row->y() >= bottom) continue;
        QVariantList texts, pictures;
        shownIn(row, row, texts, pictures);
        rows.append(QVariantMap{{"h", row->height()}, {"t", texts}, {"i", pictures}});
    }
    return rows;
}

// The plain list's QML: a stock ListView whose row i shows sample[i % n] (see plainList) in as many stock Text and
// Image items as the fullest sample row has, each bound to its slot of the row's sample (unused slots hidden).
inline QByteArray plainListQml(const QVariantList& sample) {
    qsizetype texts = 0, pictures = 0;
    for (const QVariant& row : sample) {
        const QVariantMap r = row.toMap();
        texts = std::max(texts, r.value("t").toList().size());
        pictures = std::max(pictures, r.value("i").toList().size());
    }
    QByteArray qml = R"(import QtQuick
ListView {
    id: plain
    property var sample: []
    property int rows: 0
    model: rows
    delegate: Item {
        id: row
        required property int index
        readonly property var shown: plain.sample[index % plain.sample.length]
        width: plain.width
        height: shown.h
)";
    for (qsizetype k = 0; k < texts; ++k)
        qml += QByteArray(R"(        Text {
            readonly property var d: row.shown.t[%1] ?? null
            visible: d !== null
            x: d?.x ?? 0
            y: d?.y ?? 0
            width: d?.w ?? 0
            text: d?.s ?? ""
            font: d?.f ?? Qt.application.font
        }
)")
                   .replace("%1", QByteArray::number(k));
    for (qsizetype k = 0; k < pictures; ++k)
        qml += QByteArray(R"(        Image {
            readonly property var d: row.shown.i[%1] ?? null
            visible: d !== null
            x: d?.x ?? 0
            y: d?.y ?? 0
            width: d?.w ?? 0
            height: d?.h ?? 0
            source: d?.s ?? ""
        }
)")
                   .replace("%1", QByteArray::number(k));
    return qml + "    }\n}\n";
}

// The plain list: `rows` rows of a stock ListView in a window `width` wide, row i showing sample[i % n] (its height,
// its texts in stock Text items of their fonts and its pictures in stock Image items, at their places), scrolled
// frame by frame as far as the screen's list moved in each (`moves`). A plain list that cannot move as far (fewer or
// flatter rows) has no figures: it would make fewer rows than the screen did.
inline void plainList(QQmlEngine& engine, int width, int rows, const QVariantList& sample,
                      const std::vector<double>& moves, Frames& out) {
    if (sample.isEmpty() || rows <= 0 || moves.empty()) {
        std::fprintf(stderr, "plain list: no rows shown to copy\n");
        return;
    }
    QQuickWindow window;
    window.resize(width, 800);
    FrameClock clock(window);
    QQmlComponent component(&engine);
    component.setData(plainListQml(sample), QUrl(QStringLiteral("bench_plain_list.qml")));
    QObject* made = component.beginCreate(engine.rootContext());
    std::unique_ptr<QQuickItem> list(qobject_cast<QQuickItem*>(made));
    if (!list) {
        delete made;
        std::fprintf(stderr, "plain list: %s\n", qPrintable(component.errorString()));
        return;
    }
    // Initial properties: a value set on the made object would lose to the declared `sample: []` on completion,
    // leaving every row empty and zero high (the view then makes them all at once and never scrolls).
    component.setInitialProperties(list.get(), {{"sample", sample}, {"rows", rows}});
    list->setParentItem(window.contentItem());
    list->setSize(window.size());
    component.completeCreate();
    window.show();
    settle(window);
    const double from = list->property("contentY").toDouble();
    double y = from, distance = 0;
    std::vector<double> times;
    for (const double move : moves) {
        distance += move;
        times.push_back(frame(
            window, [&] { list->setProperty("contentY", y += move); }, &clock));
    }
    const double moved = list->property("contentY").toDouble() - from;
    list.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (std::abs(moved - distance) > 1) {
        std::fprintf(stderr, "plain list: moved %.0f px of %.0f\n", moved, distance);
        return;
    }
    const Frames plain = figures(std::move(times));
    out.plainMedian = plain.median;
    out.plainP95 = plain.p95;
    out.plainMax = plain.max;
    out.plainParts = clock.parts();
}

// Prints a list's figures beside its plain list's as key=value lines "<name>_median_ms", "_p95_ms", "_max_ms",
// "_plain_median_ms", "_plain_p95_ms", "_vs_plain" (95th percentiles), and the parts of its median frame and the
// plain list's ("_making_ms", "_sync_ms", "_render_ms", "_plain_making_ms", ...).
inline void printFrames(const QByteArray& name, const Frames& f) {
    const char* n = name.constData();
    std::printf(
        "%s_median_ms=%.2f\n%s_p95_ms=%.2f\n%s_max_ms=%.2f\n%s_plain_median_ms=%.2f\n%s_plain_p95_ms=%.2f\n"
        "%s_vs_plain=%.2f\n%s_making_ms=%.2f\n%s_sync_ms=%.2f\n%s_render_ms=%.2f\n%s_plain_making_ms=%.2f\n"
        "%s_plain_sync_ms=%.2f\n%s_plain_render_ms=%.2f\n",
        n, f.median, n, f.p95, n, f.max, n, f.plainMedian, n, f.plainP95, n, f.vsPlain(), n, f.parts.making, n,
        f.parts.sync, n, f.parts.render, n, f.plainParts.making, n, f.plainParts.sync, n, f.plainParts.render);
}

// The verdict of a frame benchmark: its slowest list against its plain list (-1 when one had none).
inline double worstVsPlain(std::initializer_list<const Frames*> lists) {
    double worst = 0;
    for (const Frames* f : lists) {
        if (f->vsPlain() < 0) return -1;
        worst = std::max(worst, f->vsPlain());
    }
    return worst;
}

// The screen at `url` in a window `width` wide, once its list (`listName`) holds `rows` rows, scrolled for
// `frames` frames. `shown` runs once the window is shown (a search to start, say).
inline Frames scroll(QQmlEngine& engine, const QString& url, int width, int frames, int rows,
                     const std::function<void(QQuickItem* screen)>& shown = {},
                     const char* listName = "pagedListViewList") {
    QQuickWindow window;
    window.resize(width, 800);
    FrameClock clock(window);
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
    const bool loaded = waitUntil([&] {
        list = named(window.contentItem(), listName);
        return list && list->property("count").toInt() >= rows;
    });
    if (!loaded) {
        std::fprintf(stderr, "the list did not load\n");
        delete screen;
        return {};
    }
    const double open = settle(window, opening);
    QVariantList sample = rowsInView(list);
    std::vector<double> times, moves(frames, 400);
    double y = list->property("contentY").toDouble();
    for (int i = 0; i < frames; ++i)
        times.push_back(frame(
            window,
            [&] {
                y += 400;
                list->setProperty("contentY", y);
            },
            &clock));
    sample += rowsInView(list);
    const int count = list->property("count").toInt();
    delete screen;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Frames out = figures(std::move(times));
    out.open = open;
    out.parts = clock.parts();
    plainList(engine, width, count, sample, moves, out);
    return out;
}

// What the scroll benchmarks over two widths run and print: bare windows at 800 and 1280 px, a warm-up (the engine
// compiles the components once), both widths, then key=value lines "bare_<w>_median_ms", "<prefix>_<w>_..." (see
// printFrames), "_vs_bare", the slowest frame of both against 16 ms ("slowest_vs_16ms", to be read) and the ratio:
// the worse 95th percentile frame against the plain list's. False when a run failed.
inline bool twoWidths(QQmlEngine& engine, const char* prefix,
                      const std::function<Frames(int width, int frames)>& scroll, int frames = 200, int warmUp = 10) {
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
    for (const auto& r : runs) {
        const QByteArray name = QByteArray(prefix) + '_' + QByteArray::number(r.width);
        printFrames(name, r.f);
        std::printf("%s_vs_bare=%.2f\n", name.constData(), r.f.median / std::max(0.01, r.bare.median));
    }
    std::printf("slowest_vs_16ms=%.3f\n", std::max(at800.max, at1280.max) / 16.0);
    const double ratio = worstVsPlain({&at800, &at1280});
    if (ratio < 0) return false;
    std::printf("ratio=%.3f\n", ratio);
    return true;
}

}  // namespace bench
