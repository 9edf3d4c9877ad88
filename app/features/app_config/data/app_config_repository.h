#pragma once
// The four remote-configuration resources. Every call is a GET without query parameters; the REST client sends
// the active language in "Accept-Language".
#include "app/core/network/api_client.h"
#include "app/core/network/network_providers.h"
#include "app/core/records/app_config.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <utility>

class AppConfigRepository {
public:
    explicit AppConfigRepository(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}
    virtual ~AppConfigRepository() = default;

    virtual QCoro::Task<AppConfig> fetch();
    // Each text resource with the data object as received (for the offline copy).
    virtual QCoro::Task<std::pair<AboutInfo, Json>> about();
    virtual QCoro::Task<std::pair<QList<FaqEntry>, Json>> faq();
    virtual QCoro::Task<std::pair<QList<OnboardingText>, Json>> onboarding();

    // The list readers, also used on cached data. parseFaq fails on an item without a numeric "id" or with a
    // "category" that is not a text.
    static QList<FaqEntry> parseFaq(const Json& data);
    static QList<OnboardingText> parseOnboarding(const Json& data);
    static AboutInfo parseAbout(const Json& data);

protected:
    AppConfigRepository() = default;

private:
    std::shared_ptr<ApiClient> api_;
};

// Built on the container's REST client. The boot (or a test) supplies it until the REST client's provider exists.
// Rebuilt whenever the shared client is.
extern const fw::Provider<std::shared_ptr<AppConfigRepository>> appConfigRepositoryProvider;
