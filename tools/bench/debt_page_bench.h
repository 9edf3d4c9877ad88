#pragma once
// A debt's page opened on one tab and scrolled as its pages arrive: what the entries and photos benchmarks share.
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "tools/bench/scroll_bench.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

inline bool debtPageShown(QQuickItem* screen) {
    auto* model = qobject_cast<DebtDetailScreenModel*>(screen->property("model").value<QObject*>());
    return model && model->pageState() == DebtDetailScreenModel::PageState::Full;
}

// The page made from `qml` in a window `width` wide, once `loaded` holds for its list ("debtDetailList"), scrolled
// `step` px a frame for `frames` frames as far as the loaded pages reach: the next page arrives while the user nears
// the end.
inline Frames scrollDebtPage(QQmlEngine& engine, const char* qml, int width, int frames, double step,
                             const std::function<bool(QQuickWindow& window, QQuickItem* list)>& loaded) {
    QQuickWindow window;
    window.resize(width, 800);
    FrameClock clock(window);
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("bench_debt_page.qml")));
    QQuickItem* screen = makePage(engine, component, window);
    if (!screen) return {};
    QQuickItem* list = nullptr;
    const auto ready = [&] { return list && loaded(window, list); };
    if (!waitUntil([&] {
            if (debtPageShown(screen)) list = named(window.contentItem(), "debtDetailList");
            return ready();
        })) {
        std::fprintf(stderr, "the tab did not load\n");
        delete screen;
        return {};
    }
    settle(window);
    QVariantList sample = rowsInView(list);
    std::vector<double> moves;
    std::vector<double> times = scrollFrames(window, list, frames, step, &clock, &moves);
    sample += rowsInView(list);
    const int count = list->property("count").toInt();
    delete screen;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The pictures let go (the engine keeps unused ones a while) and one more frame, which frees their textures:
    // a window destroyed first leaves them to nobody.
    window.releaseResources();
    window.grabWindow();
    Frames out = figures(std::move(times));
    out.parts = clock.parts();
    plainList(engine, width, count, sample, moves, out);
    return out;
}

}  // namespace bench
