#pragma once
// The root overlay host: sheets (a centred dialog in the desktop layout, a bottom sheet below) with awaitable
// results, and the one toast on screen. The root app's QML host registers itself; services reach it through
// rootSheetHost() to show a sheet from anywhere.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <map>
#include <memory>
#include <optional>

namespace fw {

class SheetHost : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the component (a QML file) with the given properties; the value it closes with, or an invalid QVariant
    // when dismissed.
    QCoro::Task<QVariant> open(QUrl component, QVariantMap properties);
    template <typename T>
    QCoro::Task<std::optional<T>> openTyped(QUrl component, QVariantMap properties) {
        const QVariant v = co_await open(std::move(component), std::move(properties));
        if (!v.isValid() || !v.canConvert<T>()) co_return std::nullopt;
        co_return v.value<T>();
    }

    enum class ToastKind { success, error, info };
    void toast(const QString& message, ToastKind kind = ToastKind::info);

    // Called by the QML host when a sheet closes (result invalid when dismissed).
    Q_INVOKABLE void finish(int id, const QVariant& result);
    Q_INVOKABLE void finishDismissed(int id) { finish(id, QVariant()); }

signals:
    // To the QML host: show this sheet / this toast.
    void openRequested(int id, const QUrl& component, const QVariantMap& properties);
    void toastRequested(const QString& message, int kind);

private:
    struct Pending;
    int nextId_ = 1;
    std::map<int, std::shared_ptr<Pending>> pending_;
};

// The host of the root navigator (set by the root app), or none before it exists.
SheetHost* rootSheetHost();
void setRootSheetHost(SheetHost* host);

}  // namespace fw
