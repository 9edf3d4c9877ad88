#pragma once
// Why a change could not be applied, in the user's words: the text of a failure code, and the text of a refused
// acceptance.
#include "app/core/network/api_exception.h"

#include <QString>
#include <optional>

class AppLocalizations;

// The change request's own "failure_message", else the text of the top-level "failure_code", else the error's
// display text.
QString failureText(const AppLocalizations& l10n, const ApiException& error);
// The text of one of the thirteen failure codes (exact letter case); none for any other code.
std::optional<QString> failureCodeText(const AppLocalizations& l10n, const std::optional<QString>& code);
