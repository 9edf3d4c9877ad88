/*
 * Converts date-only fields. Both key readers end in fromText, which turns an IsoDateError into a
 * DecodeError carrying the field's path.
 */
#include "app/core/records/json_converters.h"

#include "app/core/utils/baghdad_calendar.h"

QDate DateOnlyJson::fromText(const QString& text, const QString& path) {
    try {
        return parseIsoDate(text);
    } catch (const IsoDateError& e) { throw DecodeError(path, QString::fromUtf8(e.what())); }
}

QDate DateOnlyJson::fromJson(const JsonReader& reader, std::string_view key) {
    return fromText(reader.text(key), reader.pathOf(key));
}

std::optional<QDate> DateOnlyJson::optFromJson(const JsonReader& reader, std::string_view key) {
    auto text = reader.optText(key);
    // Only a missing text gives none; a malformed one still throws.
    if (!text) return std::nullopt;
    return fromText(*text, reader.pathOf(key));
}

nlohmann::ordered_json DateOnlyJson::toJson(const QDate& date) { return isoDate(date).toStdString(); }
