#pragma once
// Reading a URL query string as forms and install referrers write it: "+" is a space, "%2B" a plus.
#include <QString>
#include <optional>

// The decoded value of the first pair named key; none when the key is missing or the text is empty.
std::optional<QString> formQueryValue(const QString& query, const QString& key);
