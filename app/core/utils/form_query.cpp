#include "app/core/utils/form_query.h"

#include <QUrl>
#include <QUrlQuery>

std::optional<QString> formQueryValue(const QString& query, const QString& key) {
    if (query.isEmpty()) return std::nullopt;
    // QUrlQuery keeps a plus as it is; a form's plus is a space, and its "%2B" decodes to the plus.
    QString text = query;
    text.replace(u'+', QStringLiteral("%20"));
    const QUrlQuery parsed(text);
    if (!parsed.hasQueryItem(key)) return std::nullopt;
    return parsed.queryItemValue(key, QUrl::FullyDecoded);
}
