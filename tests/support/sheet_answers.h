#pragma once
// The root sheet host for tests: every sheet it opens is recorded and answered on a later turn from a queue
// (an invalid QVariant dismisses it; with the queue empty it stays open until answered), and every toast is
// recorded with its kind.
#include "framework/ui/sheet_host.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <deque>

namespace testing_support {

class SheetAnswers : public QObject {
public:
    struct Opened {
        int id = 0;
        QUrl url;
        QVariantMap properties;
    };
    struct Shown {
        QString text;
        fw::SheetHost::ToastKind kind;
    };

    fw::SheetHost host;
    QList<Opened> opened;
    QList<Shown> toasts;
    std::deque<QVariant> answers;
    QList<int> open;  // ids not answered yet

    SheetAnswers() {
        fw::setRootSheetHost(&host);
        connect(&host, &fw::SheetHost::openRequested, this,
                [this](int id, const QUrl& url, const QVariantMap& properties, bool) {
                    opened.append({id, url, properties});
                    open.append(id);
                    if (!answers.empty()) {
                        QVariant answer = answers.front();
                        answers.pop_front();
                        QTimer::singleShot(0, this, [this, id, answer] { finish(id, answer); });
                    }
                });
        connect(&host, &fw::SheetHost::toastRequested, this, [this](const QString& text, int kind) {
            toasts.append({text, fw::SheetHost::ToastKind(kind)});
        });
    }
    ~SheetAnswers() override { fw::setRootSheetHost(nullptr); }

    // Answers the oldest sheet still open.
    void answerOldest(const QVariant& value) {
        if (!open.isEmpty()) finish(open.first(), value);
    }
    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last().text; }
    QString lastSheet() const { return opened.isEmpty() ? QString() : opened.last().url.fileName(); }

private:
    void finish(int id, const QVariant& value) {
        open.removeAll(id);
        host.finish(id, value);
    }
};

}  // namespace testing_support
