#include "app/core/widgets/error_state.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/network/api_exception.h"

ErrorStateText errorStateText(std::exception_ptr error, const AppLocalizations& catalog) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const ApiException& e) {
        const bool offline = e.isNetwork();
        return {offline, offline ? catalog.errorOfflineTitle() : catalog.errorLoadTitle(), e.displayMessage(catalog)};
    } catch (...) {
    }
    return {false, catalog.errorLoadTitle(), catalog.errorUnknown()};
}
