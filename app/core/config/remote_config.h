#pragma once
// What the features read of the server's remote configuration; the app_config feature loads it and defines both.
#include "app/core/records/app_config.h"
#include "framework/providers/providers.h"

#include <QList>
#include <QString>
#include <optional>

// The loaded configuration's switches, or every switch on while none is loaded.
extern const fw::Provider<AppFeatures> appFeaturesProvider;

// The onboarding slides' texts per language code ("ckb", "ar", "en"): the fresh answer, or on any failure the
// offline copy of that language, or nothing.
extern const fw::AsyncFamily<QString, QList<OnboardingText>> onboardingTextsProvider;

// The loaded configuration, none while none is loaded.
extern const fw::Provider<std::optional<AppConfig>> loadedAppConfigProvider;

// The running app's version.
extern const fw::Provider<AppVersion> appVersionProvider;

// The about record and the common questions per language code: the fresh answer, or on any failure the offline
// copy of that language, or nothing.
extern const fw::AsyncFamily<QString, std::optional<AboutInfo>> aboutInfoProvider;
extern const fw::AsyncFamily<QString, std::optional<QList<FaqEntry>>> faqProvider;
