/*
 * Wraps the catalog in a temporary adapter for the other overload.
 */
#include "app/core/network/catalog_error_texts.h"
#include "app/core/network/api_exception.h"

QString ApiException::displayMessage(const AppLocalizations& catalog) const {
    return displayMessage(CatalogErrorTexts(catalog));
}
