#pragma once
// The maker of cached network images for attachments, defined by the photos feature. Stand-in: the app's network
// image loader, until the photos feature brings a loader that fetches expired photo addresses again.
#include "app/core/images/network_images.h"
#include "framework/providers/providers.h"

#include <memory>

extern const fw::Provider<std::shared_ptr<NetworkImages>> photoImagesProvider;
