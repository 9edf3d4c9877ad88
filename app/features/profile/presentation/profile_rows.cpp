/*
 * Builds the code sheet's channel tiles, composing each accessible name from label and destination
 * so that a screen reader gets both.
 */
#include "app/features/profile/presentation/profile_rows.h"

#include "app/core/l10n/generated/l10n_profile_texts.h"

QVariantList codeChannelTiles(const AppLocalizations& l10n, const QList<CodeChannelOption>& channels) {
    QVariantList tiles;
    for (const CodeChannelOption& o : channels) {
        // Only the exact text "email" gets the email label; any other channel is labelled as
        // phone.
        const bool email = o.channel == QLatin1String("email");
        const QString label = email ? l10n.profileTexts().deviceCodeByEmail() : l10n.profileTexts().deviceCodeByPhone();
        tiles.append(QVariant::fromValue(CodeChannelTile{o.channel, o.destination, email, label,
                                                         label + QStringLiteral(", ") + o.destination,
                                                         QStringLiteral("code-channel-") + o.channel}));
    }
    return tiles;
}
