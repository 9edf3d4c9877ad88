#pragma once
// The two converters of the debt records: money objects and date-only texts.
#include "app/core/money/money.h"
#include "app/core/network/json_reader.h"

#include <QDate>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

// {"amount", "currency", "formatted"?} through the money reader and writer.
struct MoneyJson {
    static Money fromJson(const JsonReader& reader) { return Money::fromJson(reader); }
    static nlohmann::ordered_json toJson(const Money& money) { return money.toJson(); }
};

// A calendar date from the first ten characters of a text (a time part after them is ignored, no zone shift;
// overflowing days and months roll over), written back as "yyyy-mm-dd". JsonReader::date is stricter on purpose
// (exactly ten characters, a valid date) and is not used for these fields.
struct DateOnlyJson {
    // Throws DecodeError at path when the text is not a date.
    static QDate fromText(const QString& text, const QString& path);
    static QDate fromJson(const JsonReader& reader, std::string_view key);
    static std::optional<QDate> optFromJson(const JsonReader& reader, std::string_view key);
    static nlohmann::ordered_json toJson(const QDate& date);
};
