// The about page's Markdown walk: any text (bounded as the about record bounds it) becomes blocks of runs and our
// own markup, every link index pointing into the document's links.
#include "app/core/records/app_config.h"
#include "app/features/profile/presentation/about_screen.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (qsizetype(size) > AboutInfo::kDescriptionLimit * 3) return 0;  // past the limit in any encoding
    const AboutDocument doc = aboutBlocks(fuzz::text(data, size));
    for (const AboutBlock& block : doc.blocks) {
        for (const AboutRun& run : block.runs)
            if (run.link >= doc.links.size()) __builtin_trap();
        (void)blockMarkup(block);
    }
    return 0;
}
