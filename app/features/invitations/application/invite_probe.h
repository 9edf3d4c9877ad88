#pragma once
// At the first welcome of an installation: an invitation the platform carried in, and whether to offer the
// paste sheet.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>

class InviteProbe {
public:
    static inline const QString kPrefKey = QStringLiteral("invite_probe_done");
    explicit InviteProbe(fw::ProviderContainer* container) : container_(container) {}

    // True when the welcome screen is to open the paste sheet. Once per installation (the preference is written
    // and awaited first); an error answers false with one log line.
    QCoro::Task<bool> run();

private:
    QCoro::Task<bool> steps();
    fw::ProviderContainer* container_;
};

extern const fw::Provider<std::shared_ptr<InviteProbe>> inviteProbeProvider;
