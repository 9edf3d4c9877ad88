#pragma once
// The content of the home-screen widgets: a small JSON object, format 1, with every text already localized,
// digit-shaped and formatted, so the native widgets only lay it out.
#include "app/core/data/widget_dashboard.h"
#include "app/core/l10n/app_language.h"
#include "framework/platform/instant.h"

#include <nlohmann/json.hpp>

class AppLocalizations;

namespace WidgetSnapshot {
inline const QString kHomeLink = QStringLiteral("kivora://w/home");
inline const QString kDebtLinkPrefix = QStringLiteral("kivora://w/debt/");
inline const QString kMask = QStringLiteral("•••");

// Balances of the first two card currencies and the next due item (the first overdue one, else the first
// upcoming one). Locked hides amounts, the other person's name and the title; hideAmounts hides amounts only.
nlohmann::ordered_json build(const WidgetDashboard& dashboard, bool hideAmounts, const AppLocalizations& messages,
                             AppLanguage language, bool locked, fw::Instant now);
nlohmann::ordered_json signedOut(const AppLocalizations& messages, AppLanguage language);
}  // namespace WidgetSnapshot
