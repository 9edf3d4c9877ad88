#pragma once
// The name of a plan code in the active language, shared by the friend feedback and the lending-limit sheets.
#include <QString>
#include <optional>

class AppLocalizations;

// "free", "basic", "plus", "pro" and "unlimited" (exact letter case) translated and digit-shaped; any other code
// unchanged; no code the empty text.
QString planDisplayName(const AppLocalizations& l10n, const std::optional<QString>& code);
