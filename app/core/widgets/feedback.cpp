/*
 * Reports outcomes to the user and asks for confirmation on behalf of some object. The catalog and
 * the provider container are found by walking up from that object and then from the root overlay.
 * Toast's methods all end in ToastController::post, which plays the haptic and hands the text to
 * the overlay, while confirmSheet awaits a sheet opened through showAppSheet.
 */
#include "app/core/widgets/feedback.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/l10n/localization_chain.h"
#include "app/core/network/api_exception.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/connection_notice.h"
#include "framework/async/settle.h"
#include "framework/providers/view_model.h"

#include <QDebug>
#include <QQmlEngine>

const QmlFile kConfirmSheet("Widgets", "ConfirmSheet.qml");

namespace {

// The object itself, its parents, then the root overlay and its parents.
template <typename F>
auto firstAlongContext(const QObject* context, F pick) -> decltype(pick(context)) {
    // The first result that tests true ends the walk, so `pick` returns something empty to pass an
    // object over. A null context skips straight to the overlay, and a walk that finds nothing
    // gives an empty value.
    for (const QObject* o = context; o; o = o->parent())
        if (auto found = pick(o)) return found;
    for (const QObject* o = fw::rootSheetHost(); o; o = o->parent())
        if (auto found = pick(o)) return found;
    return {};
}

}  // namespace

std::shared_ptr<const AppLocalizations> catalogFor(const QObject* context) {
    auto found = firstAlongContext(context, [](const QObject* o) -> std::shared_ptr<const AppLocalizations> {
        // A view model answers for itself even with a null catalog: its engine is then not asked
        // and the walk moves on to its parent.
        if (auto* vm = qobject_cast<const L10nViewModel*>(o)) return vm->catalog();
        if (const L10nScope* scope = L10nScope::of(qmlEngine(o))) return scope->catalog();
        return nullptr;
    });
    if (found) return found;
    return lookupAppLocalizations(languageCode(systemLanguageOrKurdish()));
}

fw::ProviderContainer* containerFor(const QObject* context) {
    return firstAlongContext(context, [](const QObject* o) -> fw::ProviderContainer* {
        // Unlike in catalogFor, a view model without a container is still asked for its engine
        // before the walk moves on.
        if (auto* vm = qobject_cast<const fw::ViewModel*>(o))
            if (vm->container()) return vm->container();
        if (QQmlEngine* engine = qmlEngine(o)) return fw::containerFor(engine);
        return nullptr;
    });
}

void playHaptic(const QObject* context, fw::HapticKind kind) {
    if (fw::ProviderContainer* container = containerFor(context)) container->read(fw::hapticsProvider)->play(kind);
}

void ToastController::post(QObject* context, const QString& text, ToastKind kind) {
    if (!context) return;
    // The haptic comes before the overlay is looked up, so it plays even when the toast is held
    // back below or only logged. Other kinds have none.
    if (kind == ToastKind::Success) playHaptic(context, fw::HapticKind::medium);
    else if (kind == ToastKind::Error) playHaptic(context, fw::HapticKind::heavy);
    if (fw::SheetHost* host = fw::rootSheetHost()) {
        // Only the text arrives here, so a connection error is recognised by its wording in the
        // active language. mayTell is asked for that text alone; other toasts pass without it.
        if (text == catalogFor(context)->frameTexts().errorNetwork() && !connection_notice::mayTell(host)) return;
        host->toast(text, kind);
        return;
    }
    qInfo().noquote() << "[kivora.toast]" << text;
}

void Toast::show(QObject* context, const QString& text, ToastKind kind) { ToastController::post(context, text, kind); }

void Toast::failure(QObject* context, std::exception_ptr caught) {
    if (!context) return;
    // The shared pointer is kept in a local because displayMessage gets the catalog by reference.
    const auto catalog = catalogFor(context);
    const auto refusal = fw::errorAs<ApiException>(std::move(caught));
    error(context, refusal ? refusal->displayMessage(*catalog) : catalog->frameTexts().errorUnknown());
}

// The texts are taken by value because the coroutine may still be suspended after the caller's own
// strings are gone.
QCoro::Task<bool> confirmSheet(QObject* context, QString title, QString message, QString confirmLabel, bool destructive,
                               QString icon, bool mirrorIcon) {
    const std::optional<bool> confirmed = co_await showAppSheet<bool>(context, kConfirmSheet,
                                                                      {{QStringLiteral("title"), title},
                                                                       {QStringLiteral("message"), message},
                                                                       {QStringLiteral("confirmLabel"), confirmLabel},
                                                                       {QStringLiteral("destructive"), destructive},
                                                                       {QStringLiteral("icon"), icon},
                                                                       {QStringLiteral("mirrorIcon"), mirrorIcon}});
    // A dismissed sheet, a null context and a missing overlay all come back as no value and count
    // as a refusal, so a caller acts only on an explicit yes.
    co_return confirmed.value_or(false);
}
