/*
 * Reads and writes the desktop's plain-text clipboard through Qt, and provides that implementation
 * as the app's default clipboard.
 */
#include "framework/platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace fw {

void SystemClipboard::setText(const QString& text) {
    if (QClipboard* board = QGuiApplication::clipboard()) board->setText(text, QClipboard::Clipboard);
}

QString SystemClipboard::text() const {
    // Without a clipboard object, reading gives the empty text and setText() does nothing.
    const QClipboard* board = QGuiApplication::clipboard();
    return board ? board->text(QClipboard::Clipboard) : QString();
}

const Provider<std::shared_ptr<Clipboard>> clipboardProvider("clipboardProvider",
                                                             [](Ref&) -> std::shared_ptr<Clipboard> {
                                                                 return std::make_shared<SystemClipboard>();
                                                             });

}  // namespace fw
