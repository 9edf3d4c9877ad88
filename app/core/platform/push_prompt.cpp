/*
 * Answers false at once; the provider hands out this base class itself.
 */
#include "app/core/platform/push_prompt.h"

QCoro::Task<bool> PushPrompt::afterFirstDebt() { co_return false; }

const fw::Provider<std::shared_ptr<PushPrompt>> pushPromptProvider("pushPromptProvider", [](fw::Ref&) {
    return std::make_shared<PushPrompt>();
});
