#include "tools/bench/probe.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <QByteArray>
#include <QFile>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace bench {
namespace {

constexpr const char* kReportVariable = "KIVORA_BENCH_REPORT";
// CLOCK_MONOTONIC in nanoseconds, taken by the runner just before it starts the process; it covers loading and
// linking too. Without it the kernel's start time is used (10 ms steps).
constexpr const char* kStartVariable = "KIVORA_BENCH_T0_NS";

double nowMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double processStartMs() {
    // Not qEnvironmentVariableIntValue: it reads an int, which the nanoseconds overflow.
    bool ok = false;
    const qint64 t0 = qgetenv(kStartVariable).toLongLong(&ok);
    if (ok) return double(t0) / 1e6;
    // Field 22 of /proc/self/stat: start time in clock ticks since boot (boot time clock).
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return nowMs(CLOCK_MONOTONIC);
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.size() > 19 ? fields[19].toDouble() : 0;
    const double sinceStart = nowMs(CLOCK_BOOTTIME) - ticks * 1e3 / double(sysconf(_SC_CLK_TCK));
    return nowMs(CLOCK_MONOTONIC) - sinceStart;
}

// VmRSS and VmHWM of /proc/self/status, in kB.
void readMemory(long& rss, long& hwm) {
    rss = hwm = -1;
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        std::sscanf(line, "VmRSS: %ld kB", &rss);
        std::sscanf(line, "VmHWM: %ld kB", &hwm);
    }
    std::fclose(f);
}

bool isSplashOrEmpty(const QVariant& route) {
    const QString location = route.toMap().value(QStringLiteral("location")).toString();
    return location.isEmpty() || location == u"/splash";
}

// A page item as the navigation host loads it: a Loader's item that is current and visible.
bool pageShown(const QQuickItem* item) {
    if (!item->isVisible()) return false;
    const QQuickItem* parent = item->parentItem();
    if (parent && parent->inherits("QQuickLoader") && item->property("current").toBool() &&
        !isSplashOrEmpty(item->property("route")))
        return true;
    for (const QQuickItem* child : item->childItems())
        if (pageShown(child)) return true;
    return false;
}

// The home page ("homeScreen") current and visible, its model's appearance Loaded: the dashboard's balances are
// laid out in this frame.
bool homeShown(const QQuickItem* item) {
    if (!item->isVisible()) return false;
    if (item->objectName() == u"homeScreen") {
        const QObject* model = item->property("model").value<QObject*>();
        if (!model) return false;
        const QMetaObject* meta = model->metaObject();
        const int index = meta->indexOfProperty("appearance");
        if (index < 0) return false;
        const QMetaProperty appearance = meta->property(index);
        return appearance.read(model).toInt() == appearance.enumerator().keyToValue("Loaded");
    }
    for (const QQuickItem* child : item->childItems())
        if (homeShown(child)) return true;
    return false;
}

// The client waits for its first page unless the run asks for the home; a baseline's first frame stays as it is.
Until chosen(Until until) {
    return until == Until::FirstPage && qgetenv("KIVORA_BENCH_UNTIL") == "home" ? Until::HomeShown : until;
}

class Probe {
public:
    Probe(QQuickWindow& window, Until until) : until_(chosen(until)), startMs_(processStartMs()) {
        // Both signals come from the render thread; while it synchronizes, the GUI thread waits, so the item tree
        // can be read there.
        QObject::connect(
            &window, &QQuickWindow::beforeSynchronizing, &window, [this, w = &window] { synchronizing(*w); },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window, [this] { swapped(); }, Qt::DirectConnection);
    }

private:
    void synchronizing(QQuickWindow& window) {
        if (armed_) return;
        const QQuickItem* root = window.contentItem();
        if (until_ == Until::FirstFrame || (until_ == Until::FirstPage && pageShown(root)) ||
            (until_ == Until::HomeShown && homeShown(root)))
            armed_ = true;
    }

    void swapped() {
        if (!armed_) return;
        const double frameMs = nowMs(CLOCK_MONOTONIC) - startMs_;
        long rss = 0, hwm = 0;
        readMemory(rss, hwm);
        const QByteArray path = qgetenv(kReportVariable);
        if (FILE* out = std::fopen(path.constData(), "w")) {
            std::fprintf(out, "first_frame_ms=%.3f\nrss_kb=%ld\nhwm_kb=%ld\n", frameMs, rss, hwm);
            std::fclose(out);
        }
        // Where the memory is, for reading by hand: KIVORA_BENCH_SMAPS names a file for a copy of the mappings.
        const QByteArray smaps = qgetenv("KIVORA_BENCH_SMAPS");
        if (!smaps.isEmpty()) {
            QFile in(QStringLiteral("/proc/self/smaps")), out(QString::fromLocal8Bit(smaps));
            if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) out.write(in.readAll());
        }
        // Teardown is not measured.
        std::_Exit(0);
    }

    const Until until_;
    const double startMs_;
    std::atomic<bool> armed_{false};
};

}  // namespace

bool probeRequested() { return qEnvironmentVariableIsSet(kReportVariable); }

void installProbe(QQuickWindow& window, Until until) {
    static Probe* probe = nullptr;
    if (!probe) probe = new Probe(window, until);
}

}  // namespace bench

#else
// Benchmarks run on Linux only.
namespace bench {
bool probeRequested() { return false; }
void installProbe(QQuickWindow&, Until) {}
}  // namespace bench
#endif
