/*
 * Holds the remote configuration and the per-language texts and offers them to the app through
 * providers. The features and the release verdict are derived from the last loaded configuration
 * and fall back to a default while there is none. The about, FAQ and onboarding texts share one
 * path: ask the server, save its raw JSON as a snapshot row, and after a failed fetch parse the
 * saved row with the same reader. The dismissed banner version is separate and lives in
 * preferences.
 */
#include "app/features/app_config/application/app_config_state.h"

#include "app/build_constants.h"
#include "app/core/config/env.h"
#include "framework/async/detach.h"

#include <QDebug>
#include <exception>

namespace {
const QString kUpdateDismissed = QStringLiteral("update_dismissed");

// The copies are rows of the snapshot table, not preferences: preferences.json is rewritten whole on every
// setting change, and these answers can be large.
QCoro::Task<std::optional<Json>> cachedCopy(std::shared_ptr<SnapshotStore> store, QString key) {
    if (!store) co_return std::nullopt;
    auto j = co_await store->load(SnapshotStore::kAppRows, key);
    // The parsers look up keys in an object, so a row of another shape counts as no copy at all.
    if (!j || !j->is_object()) co_return std::nullopt;
    co_return j;
}

// Copies kept in preferences by earlier versions are dropped, so the file shrinks back.
QCoro::Task<void> dropOldCopy(std::shared_ptr<AppPrefs> prefs, QString key) {
    // The look-up comes first because a removal rewrites the preferences file, which would be
    // wasted on each load once the old copy is gone.
    if (!prefs || !prefs->getString(key)) co_return;
    // Housekeeping only: a failed removal is logged and must not cost the caller its text.
    try {
        co_await prefs->remove(key);
    } catch (...) {
        qDebug().noquote() << "[kivora.config] old copy of" << key
                           << "not dropped:" << fw::describe(std::current_exception());
    }
}

// Fresh answer (saved as the offline copy; a failed save only costs that copy), else the offline copy parsed
// with the same reader, else the fallback.
template <typename T, typename Fetch, typename Parse>
QCoro::Task<T> cached(std::shared_ptr<SnapshotStore> store, std::shared_ptr<AppPrefs> prefs, QString key, Fetch fetch,
                      Parse parse, T fallback) {
    co_await dropOldCopy(prefs, key);
    // The offline path awaits the store, and co_await is not allowed inside a catch handler, so
    // the handler only logs and the outcome is read from fresh afterwards. For about and FAQ, T is
    // itself an optional; the outer one says whether the fetch succeeded.
    std::optional<T> fresh;
    std::optional<Json> raw;
    try {
        // fetch is a by-value parameter, so the closure and the repository it captured live in
        // this coroutine's frame until the await ends. Passed by reference, a temporary lambda
        // could be gone when its own coroutine resumes.
        auto [value, data] = co_await fetch();
        fresh.emplace(std::move(value));
        raw.emplace(std::move(data));
    } catch (...) {
        qDebug().noquote() << "[kivora.config]" << key
                           << "not fetched, using the offline copy:" << fw::describe(std::current_exception());
    }
    if (fresh) {
        if (store) co_await store->save(SnapshotStore::kAppRows, key, std::move(*raw));
        co_return std::move(*fresh);
    }
    auto copy = co_await cachedCopy(store, key);
    if (!copy) co_return fallback;
    try {
        // Parsed inside the try, so a saved copy that the reader rejects ends in the fallback,
        // just like a missing one.
        co_return T(parse(*copy));
    } catch (...) {
        qDebug().noquote() << "[kivora.config] offline copy of" << key
                           << "unreadable:" << fw::describe(std::current_exception());
        co_return fallback;
    }
}
}  // namespace

QCoro::Task<AppConfig> AppConfigState::build(fw::Ref& ref) {
    auto repository = ref.watch(appConfigRepositoryProvider);
    co_return co_await repository->fetch();
}

// Nothing but a log line: the state is left alone, so the app goes on with the configuration or
// error it had.
void AppConfigState::refreshFailed(std::exception_ptr error) {
    qDebug().noquote() << QStringLiteral("Remote configuration refresh failed: ") + fw::describe(error);
}

AppVersion readAppVersion() { return {QString::fromLatin1(build_constants::appVersion), QString()}; }

QCoro::Task<std::optional<AboutInfo>> loadAbout(std::shared_ptr<AppConfigRepository> repo,
                                                std::shared_ptr<SnapshotStore> store, std::shared_ptr<AppPrefs> prefs,
                                                QString language) {
    // The key carries the language, so "ar" uses the row "about_ar" and never shows another
    // language's copy. The same key names the old preferences entry that is dropped. The plain
    // AboutInfo is wrapped in an optional so that nullopt can mean neither the server nor the
    // snapshot gave a text.
    co_return co_await cached<std::optional<AboutInfo>>(
        store, prefs, QStringLiteral("about_") + language,
        [repo]() -> QCoro::Task<std::pair<std::optional<AboutInfo>, Json>> {
            auto [about, data] = co_await repo->about();
            co_return std::pair<std::optional<AboutInfo>, Json>(about, data);
        },
        [](const Json& j) { return std::optional<AboutInfo>(AppConfigRepository::parseAbout(j)); }, std::nullopt);
}

QCoro::Task<std::optional<QList<FaqEntry>>> loadFaq(std::shared_ptr<AppConfigRepository> repo,
                                                    std::shared_ptr<SnapshotStore> store,
                                                    std::shared_ptr<AppPrefs> prefs, QString language) {
    // An answer without entries is an empty list, which is still a value; nullopt is kept for the
    // case where neither source could be read.
    co_return co_await cached<std::optional<QList<FaqEntry>>>(
        store, prefs, QStringLiteral("faq_") + language,
        [repo]() -> QCoro::Task<std::pair<std::optional<QList<FaqEntry>>, Json>> {
            auto [items, data] = co_await repo->faq();
            co_return std::pair<std::optional<QList<FaqEntry>>, Json>(items, data);
        },
        [](const Json& j) { return std::optional<QList<FaqEntry>>(AppConfigRepository::parseFaq(j)); }, std::nullopt);
}

QCoro::Task<QList<OnboardingText>> loadOnboarding(std::shared_ptr<AppConfigRepository> repo,
                                                  std::shared_ptr<SnapshotStore> store, std::shared_ptr<AppPrefs> prefs,
                                                  QString language) {
    // Without an optional here, an empty list stands both for an answer with no slides and for no
    // usable source, and callers can't tell them apart.
    co_return co_await cached<QList<OnboardingText>>(
        store, prefs, QStringLiteral("onboarding_") + language,
        [repo]() -> QCoro::Task<std::pair<QList<OnboardingText>, Json>> { co_return co_await repo->onboarding(); },
        [](const Json& j) { return AppConfigRepository::parseOnboarding(j); }, QList<OnboardingText>{});
}

// The base class is initialised before prefs_, so the stored version is read before the pointer is
// moved away.
UpdateBannerDismissed::UpdateBannerDismissed(std::shared_ptr<AppPrefs> prefs)
    : Notifier(prefs->getString(kUpdateDismissed)), prefs_(std::move(prefs)) {}

QCoro::Task<void> UpdateBannerDismissed::dismiss(QString version) {
    // The state comes first, so watchers see the dismissal without waiting for the write.
    setState(version);
    // A local owner keeps the preferences alive during the write, even if this notifier is dropped
    // meanwhile.
    auto prefs = prefs_;
    co_await prefs->setString(kUpdateDismissed, version);
}

const fw::AsyncNotifierProvider<AppConfigState> appConfigStateProvider("appConfigStateProvider", [](fw::Ref&) {
    return std::make_shared<AppConfigState>();
});

const fw::Provider<AppFeatures> appFeaturesProvider(
    "appFeaturesProvider",
    [](fw::Ref& ref) {
        // There is no value before the first load or when that load failed, so the default
        // AppFeatures apply then.
        auto value = ref.watch(appConfigStateProvider).valueOrNull();
        return value ? value->features : AppFeatures{};
    },
    fw::Lifetime::WhileWatched);

const fw::Provider<std::optional<AppConfig>> loadedAppConfigProvider(
    "loadedAppConfigProvider", [](fw::Ref& ref) { return ref.watch(appConfigStateProvider).valueOrNull(); },
    fw::Lifetime::WhileWatched);

const fw::Provider<AppVersion> appVersionProvider("appVersionProvider", [](fw::Ref&) { return readAppVersion(); });

const fw::AsyncFamily<QString, std::optional<AboutInfo>> aboutInfoProvider(
    "aboutInfoProvider", [](fw::Ref& ref, const QString& language) {
        // The dependencies are watched here and passed on as shared pointers, so the loading
        // coroutine needs no Ref once it is suspended.
        return loadAbout(ref.watch(appConfigRepositoryProvider), ref.watch(snapshotStoreProvider),
                         ref.watch(appPrefsProvider), language);
    });

const fw::AsyncFamily<QString, std::optional<QList<FaqEntry>>> faqProvider("faqProvider", [](fw::Ref& ref,
                                                                                             const QString& language) {
    return loadFaq(ref.watch(appConfigRepositoryProvider), ref.watch(snapshotStoreProvider),
                   ref.watch(appPrefsProvider), language);
});

const fw::AsyncFamily<QString, QList<OnboardingText>> onboardingTextsProvider(
    "onboardingTextsProvider", [](fw::Ref& ref, const QString& language) {
        return loadOnboarding(ref.watch(appConfigRepositoryProvider), ref.watch(snapshotStoreProvider),
                              ref.watch(appPrefsProvider), language);
    });

const fw::Provider<ReleaseStatus> releaseStatusNowProvider(
    "releaseStatusNowProvider",
    [](fw::Ref& ref) -> ReleaseStatus {
        auto value = ref.watch(appConfigStateProvider).valueOrNull();
        if (!value) return ReleaseOk{};
        return releaseStatus(*value, AppPlatform::apiName(), kReleaseCheckVersion);
    },
    fw::Lifetime::WhileWatched);

const fw::NotifierProvider<UpdateBannerDismissed> updateBannerDismissedProvider(
    "updateBannerDismissedProvider",
    [](fw::Ref& ref) { return std::make_shared<UpdateBannerDismissed>(ref.watch(appPrefsProvider)); });
