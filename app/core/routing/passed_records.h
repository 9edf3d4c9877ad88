#pragma once
// Records passed along with a navigation are checked by type name: a feature registers its record type once
// (a static PassedRecordType<std::shared_ptr<const Debt>> kDebt{"Debt"}), and a record of any other type, or of
// a type nobody registered, counts as absent.
#include <any>
#include <functional>

bool passedRecordIs(const std::any& record, const char* typeName);
void registerPassedRecordType(const char* typeName, std::function<bool(const std::any&)> test);

template <typename T>
struct PassedRecordType {
    explicit PassedRecordType(const char* typeName) {
        registerPassedRecordType(typeName, [](const std::any& a) { return std::any_cast<T>(&a) != nullptr; });
    }
};
