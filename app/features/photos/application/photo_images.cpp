#include "app/core/images/photo_images.h"

const fw::Provider<std::shared_ptr<NetworkImages>> photoImagesProvider(
    "photoImagesProvider", [](fw::Ref& ref) { return ref.watch(networkImagesProvider); });
