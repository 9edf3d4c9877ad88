#pragma once
// What the features read of the server's remote configuration; the app_config feature loads it and defines both.
#include "app/core/records/app_config.h"
#include "framework/providers/providers.h"

#include <QList>
#include <QString>

// The loaded configuration's switches, or every switch on while none is loaded.
extern const fw::Provider<AppFeatures> appFeaturesProvider;

// The onboarding slides' texts per language code ("ckb", "ar", "en"): the fresh answer, or on any failure the
// offline copy of that language, or nothing.
extern const fw::AsyncFamily<QString, QList<OnboardingText>> onboardingTextsProvider;
