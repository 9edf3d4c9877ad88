// Prints key=value lines for scripts/bench: the time to lay 500 rows out again and draw them after their width
// changes, for AdaptiveMoneyText (measured on every layout, scaled, compact when short of space) and for
// MoneyText, and their ratio. Widths alternate so that the larger adaptive amounts switch to and from compact.
#include "framework/providers/providers.h"
#include "framework/providers/view_model.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 500;

QByteArray scene(const char* component) {
    return QByteArray(R"(
import QtQuick
import Kivora.Widgets
Column {
    id: column
    Repeater {
        model: )") +
           QByteArray::number(kRows) + R"(
        delegate: )" +
           component + R"( {
            required property int index
            width: column.width
            amount: (index % 20 + 1) * Math.pow(10, 3 + index % 7)
            currency: index % 3 === 0 ? "USD" : "IQD"
            size: index % 3
        }
    }
}
)";
}

qint64 medianMicros(QQuickWindow& window, QQuickItem* root, int runs) {
    std::vector<qint64> times;
    for (int i = 0; i < runs; ++i) {
        const qreal width = i % 2 == 0 ? 150 : 420;
        QElapsedTimer t;
        t.start();
        root->setWidth(width);
        const QImage frame = window.grabWindow();  // polishes (lays the texts out) and draws
        times.push_back(t.nsecsElapsed() / 1000);
        if (frame.isNull()) std::puts("no frame");
    }
    std::sort(times.begin(), times.end());
    return std::max<qint64>(1, times[times.size() / 2]);
}

QQuickItem* load(QQmlEngine& engine, QQuickWindow& window, const char* component) {
    QQmlComponent c(&engine);
    c.setData(scene(component), QUrl(QStringLiteral("bench_money.qml")));
    auto* item = qobject_cast<QQuickItem*>(c.create());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(c.errorString()));
        return nullptr;
    }
    item->setParentItem(window.contentItem());
    return item;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    fw::ProviderContainer container;
    fw::setEngineContainer(&engine, &container);
    QQuickWindow window;
    window.resize(480, 800);

    const int runs = 21;
    QQuickItem* adaptive = load(engine, window, "AdaptiveMoneyText");
    if (!adaptive) return 1;
    medianMicros(window, adaptive, 3);  // warm-up
    const qint64 a = medianMicros(window, adaptive, runs);
    delete adaptive;

    QQuickItem* plain = load(engine, window, "MoneyText");
    if (!plain) return 1;
    medianMicros(window, plain, 3);
    const qint64 p = medianMicros(window, plain, runs);
    delete plain;

    std::printf("rows=%d\nadaptive_us=%lld\nplain_us=%lld\nratio=%.3f\n", kRows, static_cast<long long>(a),
                static_cast<long long>(p), double(a) / double(p));
    return 0;
}
