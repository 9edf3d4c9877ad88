#pragma once
// How every screen reports an outcome and opens a sheet. Toasts go to the root overlay (one at a time, each for
// 4 s) with the haptic of their kind; sheets open on the root overlay as a centred dialog from 900 px and as a
// bottom sheet below, and are awaited for the value they close with. `context` is the asking object (a view model,
// a sheet's model): nothing is shown for a context that is already gone.
#include "app/core/theme/generated/icon.h"
#include "framework/platform/haptics.h"
#include "framework/providers/providers.h"
#include "framework/ui/sheet_host.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <exception>
#include <memory>
#include <optional>

class AppLocalizations;

using ToastKind = fw::SheetHost::ToastKind;

// The active catalog as seen from a context: a text view model's own, else the one installed in the engine of
// the context or of one of its parents, else the plain catalog of the system's language (Kurdish by default).
std::shared_ptr<const AppLocalizations> catalogFor(const QObject* context);
// The provider container a context works in: a view model's own, else its engine's (or a parent's), else the root
// overlay's. None outside any (nothing plays then).
fw::ProviderContainer* containerFor(const QObject* context);
// Plays a haptic in the context's container; nothing without one.
void playHaptic(const QObject* context, fw::HapticKind kind);

// Posts toasts: the kind's haptic, then the root overlay; without an overlay one log line.
class ToastController {
public:
    static void post(QObject* context, const QString& text, ToastKind kind);
};

class Toast {
public:
    static void show(QObject* context, const QString& text, ToastKind kind = ToastKind::Info);
    static void success(QObject* context, const QString& text) { show(context, text, ToastKind::Success); }
    // For a text that is already worded.
    static void error(QObject* context, const QString& text) { show(context, text, ToastKind::Error); }
    // A caught error: an ApiException's display text in the active language, anything else errorUnknown.
    static void failure(QObject* context, std::exception_ptr caught);
};

class SheetService {
public:
    // Opens the component (its root a SheetPage) on the root overlay with the given properties; the value it
    // closes with, or none when it is dismissed, cannot become a T, or there is no overlay.
    template <typename T>
    static QCoro::Task<std::optional<T>> open(QUrl component, QVariantMap properties = {}) {
        QPointer<fw::SheetHost> host = fw::rootSheetHost();
        if (!host) co_return std::nullopt;
        co_return co_await host->openTyped<T>(std::move(component), std::move(properties));
    }
};

// The same for a context: nothing opens for a context that is already gone.
template <typename T>
QCoro::Task<std::optional<T>> showAppSheet(QObject* context, QUrl component, QVariantMap properties = {}) {
    if (!context) co_return std::nullopt;
    co_return co_await SheetService::open<T>(std::move(component), std::move(properties));
}

// A bottom sheet 85 % of the window high in both layouts (a list to pick from).
template <typename T>
QCoro::Task<std::optional<T>> showTallSheet(QObject* context, QUrl component, QVariantMap properties = {}) {
    if (!context) co_return std::nullopt;
    QPointer<fw::SheetHost> host = fw::rootSheetHost();
    if (!host) co_return std::nullopt;
    co_return co_await host->openTyped<T>(std::move(component), std::move(properties),
                                          fw::SheetHost::Presentation::tallBottomSheet);
}

// The icon of a confirmation that names none.
inline constexpr auto& kConfirmIcon = iconUtf16<Icon::HelpCircleOutline>;

// The yes/no sheet: true when confirmed, false when cancelled or dismissed. A destructive confirmation has a red
// button and never confirms from the keyboard; a plain one confirms on Enter in the desktop layout.
// mirrorIcon: the icon points one way and is mirrored in right-to-left layouts.
QCoro::Task<bool> confirmSheet(QObject* context, QString title, QString message, QString confirmLabel,
                               bool destructive = true, QString icon = QString::fromUtf16(kConfirmIcon),
                               bool mirrorIcon = false);
