// Attachments' keyed picture sources.
#include "app/core/images/photo_images.h"

#include <gtest/gtest.h>

// Checks the key builder against the source builder: an id of "../x" with false becomes
// "att-.._x-f", its slash replaced, an empty id gives no key, and a source needs both an address
// and a well-formed key.
TEST(PhotoImages, KeysAndSourcesOnlyForAttachments) {
    EXPECT_EQ(PhotoImages::cacheKey("a1", true), "att-a1-t");
    EXPECT_EQ(PhotoImages::cacheKey("../x", false), "att-.._x-f");
    EXPECT_EQ(PhotoImages::cacheKey("", true), "");
    const PhotoImages& images = photoImages();
    EXPECT_EQ(images.network("https://h.example/p.jpg?sig=1", "att-a1-t"),
              "image://netimage/keyed/att-a1-t/https%3A%2F%2Fh.example%2Fp.jpg%3Fsig%3D1");
    EXPECT_EQ(images.network("", "att-a1-t"), "");
    for (const char* bad : {"avatar", "att-a/b-t", "att-a1-x", "att--t", "../att-a1-t"})
        EXPECT_EQ(images.network("https://h.example/p.jpg", bad), "") << bad;
}
