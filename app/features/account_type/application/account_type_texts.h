#pragma once
// How the account type is named and shown: the type's name, the status line of a change request, and the
// profile's account-type rows.
#include "app/core/records/account_type.h"
#include "app/core/records/user.h"

#include <QList>
#include <QString>

class AppLocalizations;

namespace account_type_glyphs {
inline constexpr char16_t kPersonal[] = u"\U000F0013";  // account-outline
inline constexpr char16_t kBusiness[] = u"\U000F07C7";  // the storefront of the business-account mark
inline constexpr char16_t kCancel[] = u"\U000F015A";    // close-circle-outline
inline constexpr char16_t kRequest[] = u"\U000F0054";   // arrow-right (arrow-left right to left)
inline constexpr char16_t kForward[] = u"\U000F0142";
}  // namespace account_type_glyphs

QString accountTypeLabel(const AppLocalizations& catalog, AccountType type);
QString accountTypeGlyph(AccountType type);
// The pending request's line; else a refusal's lines (the refusal, its trimmed note isolated when not empty, the
// day a new request may be sent when given) joined by line breaks; else empty.
QString accountTypeStatusText(const AppLocalizations& catalog, const User& user);

// One row of the profile's account-type group.
struct AccountTypeTile {
    enum class Action { none, cancelRequest, requestChange };
    QString key;
    QString glyph;
    QString title;
    QString value;
    QString subtitle;
    Action action = Action::none;
    bool mirrored = false;  // the glyph follows the text direction
    bool operator==(const AccountTypeTile&) const = default;
};

// The type's row always; the cancel row while a request is pending; the request row when none is pending and the
// server allows one.
QList<AccountTypeTile> accountTypeTiles(const AppLocalizations& catalog, const User& user);
