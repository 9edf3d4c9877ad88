#pragma once
// The remote configuration as the app holds it: loaded at first read, then only by refresh(); a failed refresh
// keeps what was there (data or error). The text resources are cached per language for offline use.
#include "app/core/config/env.h"
#include "app/core/l10n/app_language.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/app_config/data/app_config_repository.h"
#include "app/features/app_config/domain/release_status.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class AppConfigState : public fw::Notifier<fw::AsyncValue<AppConfig>>,
                       public std::enable_shared_from_this<AppConfigState> {
public:
    explicit AppConfigState(std::shared_ptr<AppConfigRepository> repository);

    // Starts the first load (the provider's build).
    void start();
    // Fetches again; on success the state becomes the new configuration, any failure is swallowed.
    QCoro::Task<void> refresh();
    // The loaded configuration, if any.
    std::optional<AppConfig> config() const { return state().valueOrNull(); }

private:
    static QCoro::Task<void> firstLoad(std::weak_ptr<AppConfigState> self, std::shared_ptr<AppConfigRepository> repo);
    std::shared_ptr<AppConfigRepository> repository_;
};

inline const auto appConfigStateProvider = fw::NotifierProvider<AppConfigState>(
    "appConfigStateProvider", [](fw::Ref& ref) {
        auto state = std::make_shared<AppConfigState>(ref.watch(appConfigRepositoryProvider));
        state->start();
        return state;
    });

// The loaded configuration's switches, or every switch on while none is loaded.
inline const auto appFeaturesProvider = fw::Provider<AppFeatures>(
    "appFeaturesProvider",
    [](fw::Ref& ref) {
        auto value = ref.watch(appConfigStateProvider).valueOrNull();
        return value ? value->features : AppFeatures{};
    },
    fw::Lifetime::WhileWatched);

AppVersion readAppVersion();
inline const auto appVersionProvider =
    fw::Provider<AppVersion>("appVersionProvider", [](fw::Ref&) { return readAppVersion(); });

// The text resources, per language code ("ckb", "ar", "en"): the fresh answer (stored as the offline copy in the
// snapshot table, when there is one), or on any failure the offline copy of that language, or nothing. The old copy
// in preferences, if any, is removed.
QCoro::Task<std::optional<AboutInfo>> loadAbout(std::shared_ptr<AppConfigRepository> repo,
                                                std::shared_ptr<SnapshotStore> store, std::shared_ptr<AppPrefs> prefs,
                                                QString language);
QCoro::Task<std::optional<QList<FaqEntry>>> loadFaq(std::shared_ptr<AppConfigRepository> repo,
                                                    std::shared_ptr<SnapshotStore> store,
                                                    std::shared_ptr<AppPrefs> prefs, QString language);
QCoro::Task<QList<OnboardingText>> loadOnboarding(std::shared_ptr<AppConfigRepository> repo,
                                                  std::shared_ptr<SnapshotStore> store,
                                                  std::shared_ptr<AppPrefs> prefs, QString language);

inline const auto aboutInfoProvider = fw::AsyncFamily<QString, std::optional<AboutInfo>>(
    "aboutInfoProvider", [](fw::Ref& ref, const QString& language) {
        return loadAbout(ref.watch(appConfigRepositoryProvider), ref.watch(snapshotStoreProvider),
                         ref.watch(appPrefsProvider), language);
    });
inline const auto faqProvider = fw::AsyncFamily<QString, std::optional<QList<FaqEntry>>>(
    "faqProvider", [](fw::Ref& ref, const QString& language) {
        return loadFaq(ref.watch(appConfigRepositoryProvider), ref.watch(snapshotStoreProvider),
                         ref.watch(appPrefsProvider), language);
    });
inline const auto onboardingTextsProvider = fw::AsyncFamily<QString, QList<OnboardingText>>(
    "onboardingTextsProvider", [](fw::Ref& ref, const QString& language) {
        return loadOnboarding(ref.watch(appConfigRepositoryProvider), ref.watch(snapshotStoreProvider),
                         ref.watch(appPrefsProvider), language);
    });

// The verdict now: ReleaseOk while no configuration is loaded.
inline const auto releaseStatusNowProvider = fw::Provider<ReleaseStatus>(
    "releaseStatusNowProvider",
    [](fw::Ref& ref) -> ReleaseStatus {
        auto value = ref.watch(appConfigStateProvider).valueOrNull();
        if (!value) return ReleaseOk{};
        return releaseStatus(*value, AppPlatform::apiName(), kReleaseCheckVersion);
    },
    fw::Lifetime::WhileWatched);

// The latest version for which the user closed the update banner; kept in "update_dismissed".
class UpdateBannerDismissed : public fw::Notifier<std::optional<QString>> {
public:
    explicit UpdateBannerDismissed(std::shared_ptr<AppPrefs> prefs);
    // Sets the state, then stores it.
    QCoro::Task<void> dismiss(QString version);

private:
    std::shared_ptr<AppPrefs> prefs_;
};

inline const auto updateBannerDismissedProvider = fw::NotifierProvider<UpdateBannerDismissed>(
    "updateBannerDismissedProvider",
    [](fw::Ref& ref) { return std::make_shared<UpdateBannerDismissed>(ref.watch(appPrefsProvider)); });
