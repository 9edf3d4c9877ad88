#pragma once
// Earlier name of the interface language in the money texts; new code uses AppLanguage.
#include "app/core/l10n/app_language.h"

using MoneyLanguage = AppLanguage;
