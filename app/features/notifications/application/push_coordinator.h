#pragma once
// The push coordinator: registers the device for the ready user, refreshes what a message touches and shows the
// in-app banner, opens a message's target and carries out a button answered while the app runs. It follows the
// session, the language (the channels' names) and the app lock. The no-op push platform of this build brings no
// message, so only the session part acts here (and registers nothing).
#include "app/core/session/session.h"
#include "app/features/notifications/domain/push_message.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A tap on a notification the app showed itself, or on one of its buttons.
struct LocalNotificationResponse {
    std::optional<QString> actionId;  // none: the notification itself
    std::optional<QString> payload;
};

// The app lock's enabled flag as the coordinator follows it.
extern const fw::Provider<bool> pushLockOnProvider;

class PushCoordinator : public std::enable_shared_from_this<PushCoordinator> {
public:
    explicit PushCoordinator(fw::ProviderContainer& container) : container_(&container) {}
    ~PushCoordinator();

    void start(fw::Ref& ref);
    void dispose();

    void onForeground(const PushMessage& message);
    void open(const PushMessage& message, bool launched = false);
    void onLocalResponse(const LocalNotificationResponse& response, bool launched = false);

private:
    bool signedIn() const;
    // Declares the buttons ahead where the platform needs it; only once the push back end started.
    void registerCategories();
    QCoro::Task<void> answer(PushMessage message, QString action);

    fw::ProviderContainer* container_;
    std::vector<std::function<void()>> subscriptions_;
    bool disposed_ = false;
};

// Kept for the whole run; the root app holds it from the start.
extern const fw::Provider<std::shared_ptr<PushCoordinator>> pushCoordinatorProvider;
