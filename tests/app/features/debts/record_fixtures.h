#pragma once
// Fixtures and decoding helpers of the debt record tests.
#include "app/core/network/json_reader.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace debts_test {

using json = nlohmann::ordered_json;

inline json fixture(const char* name) {
    QFile f(QDir(test_support::besideTestBinary(DEBTS_FIXTURES_DIR)).filePath(QString::fromLatin1(name) + ".json"));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("missing fixture ") + name);
    return json::parse(f.readAll().toStdString());
}

template <typename T>
T decode(const json& j) {
    return T::fromJson(JsonReader(j));
}

// "/balance/direction" -> "$.balance.direction", "/currencies/0/debts" -> "$.currencies[0].debts".
inline QString readerPath(const std::string& pointer) {
    QString out = QStringLiteral("$");
    for (const QString& part : QString::fromStdString(pointer).split(u'/', Qt::SkipEmptyParts)) {
        bool index = false;
        part.toInt(&index);
        out += index ? u'[' + part + u']' : u'.' + part;
    }
    return out;
}

// One field case: the base object with the value at pointer replaced (or removed when none), decoded and
// probed; expected is the probe's text, or "FAIL" for a DecodeError at the pointer's path.
struct FieldCase {
    const char* name;
    std::function<json()> base;
    std::string pointer;
    std::optional<json> value;
    std::function<QString(const json&)> probe;
    QString expected;
};

// The probe's text, or "FAIL" when decoding throws a DecodeError at the expected path (or "FAIL at <path>").
inline QString outcome(const FieldCase& c) {
    json j = c.base();
    const json::json_pointer p(c.pointer);
    if (c.value) j[p] = *c.value;
    else j[p.parent_pointer()].erase(p.back());
    try {
        return c.probe(j);
    } catch (const DecodeError& e) {
        return e.path() == readerPath(c.pointer) ? QStringLiteral("FAIL") : QStringLiteral("FAIL at ") + e.path();
    }
}

}  // namespace debts_test
