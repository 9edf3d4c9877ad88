#pragma once
// The one way a text (an invitation's message with its link, an invite to Kivora) goes to the user's apps.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <memory>

class TextShare {
public:
    virtual ~TextShare() = default;
    // False only when the user dismissed the share sheet. The context shows the feedback (nothing for one that
    // is gone).
    virtual QCoro::Task<bool> share(QObject* context, QString text) = 0;
};

// Stand-in for the system share sheet, which Qt 6.4 lacks here: the clipboard with the "copied" toast; it cannot
// be dismissed, so it answers true. Replaced by a share-sheet implementation where the platform offers one.
class ClipboardTextShare final : public TextShare {
public:
    QCoro::Task<bool> share(QObject* context, QString text) override;
};

// One for the whole run.
extern const fw::Provider<std::shared_ptr<TextShare>> textShareProvider;
