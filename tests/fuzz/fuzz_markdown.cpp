// The about page: any text (bounded as the about record bounds it) becomes blocks of runs and our own markup, every
// link index pointing into the document's links; an about answer is read as the record, its description walked
// and its website and social links made into tiles.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/records/app_config.h"
#include "app/features/profile/presentation/about_screen.h"
#include "fuzz_record_each.h"

namespace {

void walk(const QString& markdown) {
    const AboutDocument doc = aboutBlocks(markdown);
    for (const AboutBlock& block : doc.blocks) {
        for (const AboutRun& run : block.runs)
            if (run.link >= doc.links.size()) __builtin_trap();
        (void)blockMarkup(block);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto english = lookupAppLocalizations(u"en");
    if (qsizetype(size) <= AboutInfo::kDescriptionLimit * 3)
        walk(fuzz::text(data, size));  // past the limit in any encoding
    if (const std::optional<fuzz::json> value = fuzz::answerData(data, size)) {
        fuzz::each<AboutInfo>(*value, [](const AboutInfo& about) {
            if (about.description && about.description->size() > AboutInfo::kDescriptionLimit) __builtin_trap();
            if (about.description) walk(*about.description);
            (void)followTiles(*english, about);
        });
    }
    return 0;
}
