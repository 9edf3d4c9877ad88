#pragma once
// The root overlay host: sheets (a centred dialog in the desktop layout, a bottom sheet below, or a full-window
// page over everything) with awaitable results, and the one toast on screen. The root app's QML host registers itself;
// services reach it through rootSheetHost() to show a sheet from anywhere.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>

namespace fw {

class SheetHost : public QObject {
    Q_OBJECT
    // True from open() until that sheet is finished, while any sheet is pending.
    Q_PROPERTY(bool sheetOpen READ sheetOpen NOTIFY sheetOpenChanged FINAL)
public:
    explicit SheetHost(QObject* parent = nullptr);
    // Every sheet still open is finished as dismissed; the awaiting code resumes once the host is gone (a
    // QPointer to it reads null by then).
    ~SheetHost() override;

    // adaptive: the layout's sheet or dialog, dismissed by a tap outside it. fullScreen: it covers the window and
    // only its own controls, Escape or the mouse's back button end it. tallBottomSheet: a bottom sheet 85 % of the
    // window high in both layouts (for a list to pick from), dismissed like an adaptive one.
    enum class Presentation { adaptive, fullScreen, tallBottomSheet };

    // Opens the component (a QML file whose root is a SheetPage) with the given properties; the value it closes
    // with, or an invalid QVariant when dismissed.
    QCoro::Task<QVariant> open(QUrl component, QVariantMap properties,
                               Presentation presentation = Presentation::adaptive);
    template <typename T>
    QCoro::Task<std::optional<T>> openTyped(QUrl component, QVariantMap properties,
                                            Presentation presentation = Presentation::adaptive) {
        const QVariant v = co_await open(std::move(component), std::move(properties), presentation);
        if constexpr (std::is_same_v<T, QVariant>) {
            if (v.isValid()) co_return v;
            co_return std::nullopt;
        }
        if (!v.isValid() || !v.canConvert<T>()) co_return std::nullopt;
        co_return v.value<T>();
    }

    bool sheetOpen() const { return !pending_->empty(); }

    // Capitalised so that QML can name them (SheetHost.Success); the toast signal carries the value as an int.
    enum class ToastKind { Success, Error, Info };
    Q_ENUM(ToastKind)
    void toast(const QString& message, ToastKind kind = ToastKind::Info);

    // Called by the QML host when a sheet closes (result invalid when dismissed).
    Q_INVOKABLE void finish(int id, const QVariant& result);
    Q_INVOKABLE void finishDismissed(int id) { finish(id, QVariant()); }

signals:
    // To the QML host: show this sheet / this toast.
    // presentation: the Presentation's value.
    void openRequested(int id, const QUrl& component, const QVariantMap& properties, int presentation);
    void toastRequested(const QString& message, int kind);
    // To the QML host: take this sheet away without reporting back (the host is going).
    void closeRequested(int id);
    void sheetOpenChanged();

private:
    struct Pending;
    using PendingMap = std::map<int, std::shared_ptr<Pending>>;
    int nextId_ = 1;
    // Shared with the handler that resumes the waiting sheets after this object is gone.
    std::shared_ptr<PendingMap> pending_ = std::make_shared<PendingMap>();
};

// The host of the root navigator (set by the root app), or none before it exists.
SheetHost* rootSheetHost();
void setRootSheetHost(SheetHost* host);

}  // namespace fw
