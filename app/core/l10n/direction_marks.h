#pragma once
// Marks that fix a line's reading direction where its own characters would not: texts that leave the app
// (desktop toasts, shared texts), laid out by programs that take the direction of the first strong character, and
// lines made only of isolated parts, which have no strong character of their own.
#include "app/core/l10n/app_language.h"

#include <QString>

// The text with a RIGHT-TO-LEFT MARK in front when the reader reads right to left and the text starts with a
// left-to-right word (a Latin name), so that the line reads in the reader's direction.
QString outgoingText(const QString& text, AppLanguage reader);

// RIGHT-TO-LEFT MARK for Kurdish and Arabic, LEFT-TO-RIGHT MARK for English: the first character of a line whose
// parts are all isolated, so that their order follows the reader's language and not a title's script.
QString readingMark(AppLanguage reader);
