/*
 * Keeps a list of tests under each record type name and accepts a record when one test of its name
 * does. Registering a name twice adds a test and replaces none.
 */
#include "app/core/routing/passed_records.h"

#include <map>
#include <string>
#include <vector>

namespace {
std::map<std::string, std::vector<std::function<bool(const std::any&)>>>& registry() {
    // Built on first use, so static registrars in other files can run before this file's own
    // statics.
    static std::map<std::string, std::vector<std::function<bool(const std::any&)>>> r;
    return r;
}
}  // namespace

bool passedRecordIs(const std::any& record, const char* typeName) {
    if (!record.has_value()) return false;
    auto it = registry().find(typeName);
    if (it == registry().end()) return false;
    for (const auto& test : it->second)
        if (test(record)) return true;
    return false;
}

void registerPassedRecordType(const char* typeName, std::function<bool(const std::any&)> test) {
    registry()[typeName].push_back(std::move(test));
}
