// The benchmark probe stays out of the shipped executable: its report variable is named only in programs that link
// it (the bare window always does).
#include "tests/support/test_paths.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(HostExecutable, OnlyBenchmarkProgramsCarryTheProbe) {
    const struct {
        const char* program;
        bool probed;
    } cases[] = {{KIVORA_EXECUTABLE, false}, {KIVORA_BARE_WINDOW, true}};
    for (const auto& c : cases) {
        QFile file(test_support::besideTestBinary(c.program));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.program;
        EXPECT_EQ(file.readAll().contains("KIVORA_BENCH_REPORT"), c.probed) << c.program;
    }
}
