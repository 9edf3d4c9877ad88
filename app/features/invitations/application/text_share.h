#pragma once
// Handing a text (an invitation's message with its link) to the user's apps. Qt 6.4 has no share sheet on this
// platform, so the desktop implementation puts the text on the clipboard and says so.
#include "app/core/records/debt_models.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <memory>

class TextShare {
public:
    virtual ~TextShare() = default;
    // True when the text was handed over. The context shows the feedback (nothing for one that is gone).
    virtual QCoro::Task<bool> share(QObject* context, QString text) = 0;
};

// Stand-in until the invitation sharing lands: the clipboard with the "copied" toast instead of a share sheet.
class ClipboardTextShare final : public TextShare {
public:
    QCoro::Task<bool> share(QObject* context, QString text) override;
};

extern const fw::Provider<std::shared_ptr<TextShare>> textShareProvider;

// Right after a debt for an invited person was created: offers the invitation's share text; nothing when the debt
// carries none. Never awaited by the wizard.
QCoro::Task<void> shareRightAfterCreate(QObject* context, Debt debt);
