#pragma once
#include <QString>

// A name taken from outside (a receipt number, an attachment id) as a file name that every file system we run on
// takes: every character outside [A-Za-z0-9._-] is "_"; a short extension (".pdf") is kept apart from the rest;
// a Windows device name ("CON", "nul.pdf", "COM1") gets a "_" in front and trailing dots become "_"; a name without
// a stem is the fallback; a stem longer than kSafeStemLength keeps its start and a short hash of the whole text, so
// two long names that share their start still differ.
inline constexpr qsizetype kSafeStemLength = 64;
QString safeFileName(const QString& text, const QString& fallback = QStringLiteral("document"));
