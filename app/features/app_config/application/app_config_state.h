#pragma once
// The remote configuration as the app holds it: loaded at first read, then only by refresh(); a failed refresh
// keeps what was there (data or error). The text resources are cached per language for offline use.
#include "app/core/config/env.h"
#include "app/core/config/remote_config.h"
#include "app/core/l10n/app_language.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/app_config/data/app_config_repository.h"
#include "app/features/app_config/domain/release_status.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

// refresh() fetches again; on success the state becomes the new configuration, any failure is logged and
// changes nothing.
class AppConfigState : public fw::AsyncNotifier<AppConfig> {
public:
    AppConfigState() : AsyncNotifier(Refresh::Quiet) {}

    // The loaded configuration, if any.
    std::optional<AppConfig> config() const { return state().valueOrNull(); }

protected:
    QCoro::Task<AppConfig> build(fw::Ref& ref) override;
    void refreshFailed(std::exception_ptr error) override;
};

extern const fw::AsyncNotifierProvider<AppConfigState> appConfigStateProvider;

AppVersion readAppVersion();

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
                                                  std::shared_ptr<SnapshotStore> store, std::shared_ptr<AppPrefs> prefs,
                                                  QString language);

// The verdict now: ReleaseOk while no configuration is loaded.
extern const fw::Provider<ReleaseStatus> releaseStatusNowProvider;

// The latest version for which the user closed the update banner; kept in "update_dismissed".
class UpdateBannerDismissed : public fw::Notifier<std::optional<QString>> {
public:
    explicit UpdateBannerDismissed(std::shared_ptr<AppPrefs> prefs);
    // Sets the state, then stores it.
    QCoro::Task<void> dismiss(QString version);

private:
    std::shared_ptr<AppPrefs> prefs_;
};

extern const fw::NotifierProvider<UpdateBannerDismissed> updateBannerDismissedProvider;
