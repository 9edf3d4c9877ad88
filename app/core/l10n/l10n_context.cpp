/*
 * Takes a snapshot of a scope: catalog and language stay as they were when the scope rebuilds
 * later, so new texts need a new context.
 */
#include "app/core/l10n/l10n_context.h"

#include "app/core/l10n/localization_chain.h"

#include <QQmlEngine>

L10nContext::L10nContext(const L10nScope& scope)
    : catalog_(scope.catalog()), language_(appLanguageOfLocale(scope.catalog()->localeName())) {}

L10nContext L10nContext::of(const QObject* objectInEngine) {
    const L10nScope* scope = L10nScope::of(objectInEngine ? qmlEngine(objectInEngine) : nullptr);
    if (!scope) throw std::logic_error("AppLocalizations.of: no catalog is installed for this object");
    return L10nContext(*scope);
}
