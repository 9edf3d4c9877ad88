/*
 * Turns a device session into the lines of its card. Each line is worked out on its own, and one
 * with nothing to say stays empty.
 */
#include "app/features/profile/application/device_texts.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/l10n/separators.h"
#include "app/core/utils/baghdad_calendar.h"

QString deviceLabel(const AppLocalizations& l10n, const DeviceSession& session) {
    const QString label = session.name.value_or(session.deviceName).trimmed();
    return label.isEmpty() ? l10n.profileTexts().devicesUnknown() : label;
}

SessionCardLines sessionCardLines(const AppLocalizations& l10n, const DeviceSession& session) {
    SessionCardLines lines;
    lines.label = deviceLabel(l10n, session);
    // The custom name decides this, not the label: the device's own name appears just where the
    // user's name may have hidden it.
    if (session.customName && !session.customName->trimmed().isEmpty()) lines.deviceName = session.deviceName;
    QStringList parts;
    // Any other platform adds no part, so the version then stands alone without a separator.
    if (session.platform == QLatin1String("android")) parts << l10n.profileTexts().platformAndroid();
    else if (session.platform == QLatin1String("ios")) parts << l10n.profileTexts().platformIos();
    // The isolate marks keep the dotted number in left-to-right order; its digits are shaped like
    // the other numbers.
    if (session.appVersion && !session.appVersion->isEmpty())
        parts << displayDigits(QChar(0x2066) + *session.appVersion + QChar(0x2069));
    lines.platformLine = parts.join(partSeparator());
    // The sign-in time stands in when no last use is known; with neither, the line stays empty.
    if (const auto at = session.lastUsedAt ? session.lastUsedAt : session.createdAt)
        lines.lastUsed = l10n.profileTexts().devicesLastUsed(DateL10n::fullDate(baghdadDate(*at)));
    return lines;
}
