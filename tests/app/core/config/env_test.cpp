/*
 * Checks which API base URLs are accepted and how page and API addresses are built from a base. A
 * table of bases carries the expected verdicts, a second test pins down the slash trimming, and
 * the last one looks at the values the test binary was built with.
 */
#include "app/core/config/env.h"

#include <gtest/gtest.h>

TEST(Env, AllowsOnlyHttpsWithHost) {
    struct Case {
        const char* base;
        bool allowed;
    };
    for (auto c : {Case{"https://api.kivora.example", true}, Case{"https://api.kivora.example/", true},
                   Case{"http://api.kivora.example", false}, Case{"https://", false}, Case{"api.kivora.example", false},
                   Case{"", false}, Case{"ht tp://x", false}, Case{"HTTPS://api.kivora.example", true},
                   Case{"file:///etc/passwd", false}}) {
        EXPECT_EQ(Env::isAllowedApiUrlFor(QString::fromUtf8(c.base)), c.allowed) << c.base;
    }
}

TEST(Env, TrimsExactlyOneSlash) {
    EXPECT_EQ(Env::apiUrlFor("https://a.example/"), "https://a.example/api/v1");
    // Of two trailing slashes one goes and one stays, hence "//api/v1": repeated slashes are not
    // collapsed.
    EXPECT_EQ(Env::apiUrlFor("https://a.example//"), "https://a.example//api/v1");
    EXPECT_EQ(Env::apiUrlFor("https://a.example"), "https://a.example/api/v1");
    EXPECT_EQ(Env::webPageFor("https://w.example/", "terms"), "https://w.example/terms");
    EXPECT_EQ(Env::webHostFor("https://WWW.Kivora.Example/x"), "www.kivora.example");
}

TEST(Env, BuildConstantsAreAllowed) {
    EXPECT_TRUE(Env::isAllowedApiUrl());
    EXPECT_TRUE(Env::apiUrl().endsWith("/api/v1"));
    EXPECT_TRUE(Env::disallowedApiUrlLine().startsWith("Release builds need an https API_BASE_URL: build with "));
}
