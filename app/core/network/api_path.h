#pragma once
// The one builder of API paths: every segment is percent-encoded as a single path segment, so an id holding
// "/", "?", "#", "+" or "%" can never change which resource a request reaches.
#include <QString>
#include <QStringList>
#include <initializer_list>

// apiPath({"debts", debtId, "entries"}) gives "/debts/<encoded id>/entries". An empty segment, "." or ".."
// throws std::invalid_argument.
QString apiPath(std::initializer_list<QString> segments);
QString apiPath(const QStringList& segments);
// One segment encoded: everything but ALPHA, DIGIT and "-._~" as %XX ("+" as %2B).
QString encodePathSegment(const QString& segment);
