#pragma once
// The hook that may ask for notification permission after the user's first debt. The push platform of this
// build has none to ask for: it does nothing and answers false.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>

class PushPrompt {
public:
    virtual ~PushPrompt() = default;
    // After a debt was created and sent, or accepted; never awaited by its callers.
    virtual QCoro::Task<bool> afterFirstDebt();
};

extern const fw::Provider<std::shared_ptr<PushPrompt>> pushPromptProvider;
