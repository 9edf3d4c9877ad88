/*
 * Checks which errors count as a refused access and which of those concern the camera. Each row
 * passes one exception pointer to both predicates, a null pointer included, which must answer
 * false.
 */
#include "app/core/images/photo_access.h"
#include "framework/platform/platform_error.h"

#include <gtest/gtest.h>

TEST(PhotoAccess, OnlyThePlatformsFourAccessCodesCount) {
    struct Case {
        std::exception_ptr error;
        bool off;
        bool camera;
    };
    // Wraps a code as a caught PlatformError; since the message is the same throughout, the code
    // alone tells these rows apart.
    auto platform = [](const char* code) { return std::make_exception_ptr(fw::PlatformError(code, "refused")); };
    const Case cases[] = {
        {platform("camera_access_denied"), true, true},
        {platform("camera_access_restricted"), true, true},
        {platform("photo_access_denied"), true, false},
        {platform("photo_access_restricted"), true, false},
        {platform("picker_busy"), false, false},
        // The same words in another kind of error are not a refusal.
        {std::make_exception_ptr(std::runtime_error("camera_access_denied")), false, false},
        {nullptr, false, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(isPhotoAccessOff(c.error), c.off) << n;
        EXPECT_EQ(isCameraAccessOff(c.error), c.camera) << n;
        ++n;
    }
}
