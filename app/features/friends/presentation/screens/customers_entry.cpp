/*
 * Keeps a flag that is true only while the session is signed in with shop mode on, and opens the
 * customers page when its button is pressed.
 */
#include "app/features/friends/presentation/screens/customers_entry.h"

#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/session/session.h"
#include "framework/routing/router.h"

CustomersEntryModel::CustomersEntryModel(QObject* parent) : L10nViewModel(parent) {}

void CustomersEntryModel::onContainerReady() {
    const auto take = [this] {
        const SessionState state = read(sessionProvider);
        const auto* in = std::get_if<SignedIn>(&state);
        // Any session state other than SignedIn gives a null pointer here, and so hides the entry.
        const bool next = in && in->user.shopMode;
        if (next == shown_) return;
        shown_ = next;
        emit changed();
    };
    watch(sessionProvider, take);
    // Takes the session as it stands now, without waiting for its next change; an unchanged value
    // emits nothing.
    take();
}

QString CustomersEntryModel::label() const { return l10n().receiptsTexts().customersTitle(); }

void CustomersEntryModel::open() {
    if (container()) read(routerProvider)->router().push(QStringLiteral("/friends/customers"));
}
