/*
 * Turns a user's account-type record into the labels, glyphs, status text and setting rows that
 * show it. The change part of the record drives both the status and the rows, and in both a
 * pending request is looked at first. The functions keep no state, so the rows must be built again
 * when the user record or the catalog changes.
 */
#include "app/features/account_type/application/account_type_texts.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"

#include <QStringList>

// Any type other than business gets the personal wording; accountTypeGlyph falls back the same
// way.
QString accountTypeLabel(const AppLocalizations& catalog, AccountType type) {
    return type == AccountType::business ? catalog.accountsTexts().accountTypeBusiness()
                                         : catalog.accountsTexts().accountTypePersonal();
}

QString accountTypeGlyph(AccountType type) {
    return Icon::text(type == AccountType::business ? Icon::Storefront : Icon::AccountOutline);
}

QString accountTypeStatusText(const AppLocalizations& catalog, const User& user) {
    const AccountTypeChange& change = user.accountTypeChange;
    // A pending request hides an earlier rejection, together with its note and date.
    if (change.pending)
        return catalog.accountsTexts().accountTypePendingReview(accountTypeLabel(catalog, change.pending->toType));
    // Without a rejection the text is empty, even if a date for asking again is set.
    if (!change.rejected) return {};
    QStringList lines{catalog.frameTexts().accountTypeNotApproved(accountTypeLabel(catalog, change.rejected->toType))};
    // Trimmed before the test, so a note of mere spaces adds no blank line.
    const QString note = change.rejected->adminNote.value_or(QString()).trimmed();
    // The note is free text that may run in the other direction; isolating it keeps it from
    // reordering the words around it.
    if (!note.isEmpty()) lines << catalog.accountsTexts().accountTypeAdminNote(isolate(note));
    // The day is counted in Baghdad (UTC+3): 22:30 UTC on 4 May shows as 5 May.
    if (change.availableAt)
        lines << catalog.accountsTexts().accountTypeAskAgainOn(DateL10n::fullDate(baghdadDate(*change.availableAt)));
    return lines.join(u'\n');
}

QList<AccountTypeTile> accountTypeTiles(const AppLocalizations& catalog, const User& user) {
    QList<AccountTypeTile> tiles;
    // This row is present for every user and has no action; its status text may be empty.
    tiles << AccountTypeTile{QStringLiteral("account-type-row"),
                             accountTypeGlyph(user.accountType),
                             catalog.accountsTexts().accountTypeSetting(),
                             accountTypeLabel(catalog, user.accountType),
                             accountTypeStatusText(catalog, user),
                             AccountTypeTile::Action::none,
                             false};
    const AccountTypeChange& change = user.accountTypeChange;
    // At most one action row follows: cancelling while a request is pending, else requesting if
    // the record allows it. With neither, the list holds just the first row.
    if (change.pending) {
        tiles << AccountTypeTile{QStringLiteral("account-type-cancel"),
                                 Icon::text(Icon::CloseCircleOutline),
                                 catalog.accountsTexts().accountTypeCancelRequest(),
                                 {},
                                 {},
                                 AccountTypeTile::Action::cancelRequest,
                                 false};
    } else if (change.canRequest) {
        tiles << AccountTypeTile{QStringLiteral("account-type-request"),
                                 Icon::text(Icon::ArrowRight),  // mirrored right to left
                                 catalog.accountsTexts().accountTypeRequestChange(),
                                 {},
                                 {},
                                 AccountTypeTile::Action::requestChange,
                                 true};
    }
    return tiles;
}
