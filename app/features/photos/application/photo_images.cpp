#include "app/features/photos/application/photo_images.h"

const fw::Provider<std::shared_ptr<NetworkImages>> photoImagesProvider(
    "photoImagesProvider", [](fw::Ref& ref) { return ref.watch(networkImagesProvider); });
