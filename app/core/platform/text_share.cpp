/*
 * Puts the text on the clipboard and confirms it with a toast, reaching the clipboard through the
 * provider container found from the context object.
 */
#include "app/core/platform/text_share.h"

#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/widgets/feedback.h"
#include "framework/platform/clipboard.h"

QCoro::Task<bool> ClipboardTextShare::share(QObject* context, QString text) {
    fw::ProviderContainer* c = containerFor(context);
    // Without a container nothing is copied or shown, yet the answer stays true, since false is
    // reserved for a dismissal.
    if (!c) co_return true;
    // Handed over unchanged: never opened as a link.
    c->read(fw::clipboardProvider)->setText(text);
    Toast::show(context, catalogFor(context)->detailTexts().copied());
    co_return true;
}

const fw::Provider<std::shared_ptr<TextShare>> textShareProvider("textShareProvider",
                                                                 [](fw::Ref&) -> std::shared_ptr<TextShare> {
                                                                     return std::make_shared<ClipboardTextShare>();
                                                                 });
