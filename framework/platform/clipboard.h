#pragma once
// The system clipboard, plain text only; tests put a RecordingClipboard in clipboardProvider.
#include "framework/providers/providers.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace fw {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString& text) = 0;
    // The clipboard's plain text; the empty text when it holds none.
    virtual QString text() const = 0;
};

// The application's clipboard (QGuiApplication::clipboard()).
class SystemClipboard final : public Clipboard {
public:
    void setText(const QString& text) override;
    QString text() const override;
};

// Remembers every text put on it, in order.
class RecordingClipboard final : public Clipboard {
public:
    void setText(const QString& text) override { texts.append(text); }
    // The last text put on it.
    QString text() const override { return texts.isEmpty() ? QString() : texts.last(); }
    QStringList texts;
};

extern const Provider<std::shared_ptr<Clipboard>> clipboardProvider;

}  // namespace fw
