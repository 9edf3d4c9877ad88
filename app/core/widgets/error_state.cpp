/*
 * Words a failed load for the shared error view: an ApiException brings its own message, and a
 * network one also switches the title and the look.
 */
#include "app/core/widgets/error_state.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/network/api_exception.h"
#include "framework/async/settle.h"

ErrorStateText errorStateText(std::exception_ptr error, const AppLocalizations& catalog) {
    // The error is moved away here, so the fallback below can't examine it again.
    if (const auto e = fw::errorAs<ApiException>(std::move(error))) {
        const bool offline = e->isNetwork();
        return {offline, offline ? catalog.frameTexts().errorOfflineTitle() : catalog.profileTexts().errorLoadTitle(),
                e->displayMessage(catalog)};
    }
    return {false, catalog.profileTexts().errorLoadTitle(), catalog.frameTexts().errorUnknown()};
}
