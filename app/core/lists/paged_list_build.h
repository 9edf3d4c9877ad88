#pragma once
// Provider builds of the lists: what a list reads from the container when it is built.
#include "app/core/lists/paged_controller.h"

#include <memory>

// Watches the signed-in account (so an account change builds the list again) and reads the snapshot store.
PagedEnvironment pagedEnvironment(fw::Ref& ref);

// A list provider's build over the container's account and snapshot store.
template <typename C>
std::shared_ptr<C> buildPagedList(fw::Ref& ref, std::shared_ptr<C> controller) {
    return buildPagedList(ref, std::move(controller), pagedEnvironment(ref));
}

// The build of a list kept alive for the signed-in account (friends, customers, friend requests): the data
// refresher keeps the provider while the account is signed in.
void keepPagedListForAccount(fw::Ref& ref);

template <typename C>
std::shared_ptr<C> buildAccountScopedPagedList(fw::Ref& ref, std::shared_ptr<C> controller) {
    keepPagedListForAccount(ref);
    return buildPagedList(ref, std::move(controller));
}
