#pragma once
// The sheets of the social sign-in buttons: the provider's logo, a title and a message, and "Close".
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

inline constexpr char16_t kGoogleGlyph[] = u"\U000F02AD";
inline constexpr char16_t kAppleGlyph[] = u"\U000F0035";

// Opens the sheet for the context (nothing for a context that is gone) and ends when it is closed.
QCoro::Task<void> showSocialSheet(QObject* context, QString glyph, QString title, QString message);
