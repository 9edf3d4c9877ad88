#pragma once
// How the account type is named and shown: the type's name, the status line of a change request, and the
// profile's account-type rows.
#include "app/core/records/account_type.h"
#include "app/core/records/user.h"

#include <QList>
#include <QString>

class AppLocalizations;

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
