#pragma once
// The sheets of the social sign-in buttons: the provider's logo, a title and a message, and "Close".
#include "app/core/theme/generated/icon.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

inline constexpr auto& kGoogleGlyph = iconUtf16<Icon::Google>;
inline constexpr auto& kAppleGlyph = iconUtf16<Icon::Apple>;

// Opens the sheet for the context (nothing for a context that is gone) and ends when it is closed.
QCoro::Task<void> showSocialSheet(QObject* context, QString glyph, QString title, QString message);
