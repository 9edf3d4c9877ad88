/*
 * Adapts the kit's C++ rules for avatars, emphasis, counts, fonts and network pictures to values
 * QML can read. A sentence with emphasis is split at its marker, turned into runs with the value
 * and the badge name, and then returned as runs or broken further into words. Both forms share one
 * mapping of kinds, and both picture functions share one address check.
 */
#include "app/core/widgets/widget_rules_qml.h"

#include "app/core/images/network_images.h"
#include "app/core/l10n/count_text.h"
#include "app/core/theme/app_theme.h"
#include "app/core/widgets/avatar_rules.h"
#include "app/core/widgets/emphasis.h"

#include <QUrl>

QString WidgetRulesQml::initials(const QString& name) const { return AppAvatar::initials(name); }

QVariantMap WidgetRulesQml::avatarColors(const QString& name, bool dark) const {
    const AppAvatar::AvatarColors c = AppAvatar::paletteColors(AppAvatar::paletteIndex(name), dark);
    return {{QStringLiteral("background"), c.background}, {QStringLiteral("initials"), c.initials}};
}

namespace {
// Any kind other than emphasis and badge is drawn as plain, so a new kind needs its own case here.
EmphasisKind::Value viewKind(EmphasisRun::Kind kind) {
    return kind == EmphasisRun::emphasis ? EmphasisKind::Emphasis
           : kind == EmphasisRun::badge  ? EmphasisKind::Badge
                                         : EmphasisKind::Plain;
}
}  // namespace

QList<EmphasisRunView> WidgetRulesQml::emphasisRuns(const QString& sentence, const QString& value,
                                                    const QString& badgeName) const {
    QList<EmphasisRunView> out;
    // The leading `::` selects the free function; without it the name would resolve to this
    // method.
    for (const EmphasisRun& run : ::emphasisRuns(splitEmphasis(sentence), value, badgeName))
        out.append({viewKind(run.kind), run.text});
    return out;
}

QList<EmphasisWordView> WidgetRulesQml::emphasisWords(const QString& sentence, const QString& value,
                                                      const QString& badgeName, bool rightToLeft) const {
    return emphasisWordViews(::emphasisWords(::emphasisRuns(splitEmphasis(sentence), value, badgeName), rightToLeft));
}

QList<EmphasisWordView> emphasisWordViews(const QList<EmphasisWord>& words) {
    QList<EmphasisWordView> out;
    out.reserve(words.size());
    for (const EmphasisWord& word : words) out.append({viewKind(word.kind), word.text, word.space});
    return out;
}

QString WidgetRulesQml::countText(int count) const { return countBadgeText(count); }

bool WidgetRulesQml::isNetworkPicture(const QString& address) const {
    // Strict parsing makes a malformed address an invalid URL, where Qt's tolerant mode would try
    // to repair it.
    return NetworkImages::isAllowedAddress(QUrl(address, QUrl::StrictMode));
}

// The whole address is percent-encoded so that its separators stay part of the image id: "a/b?c"
// becomes "a%2Fb%3Fc". The round prefix stands in front, outside the encoded part.
QString WidgetRulesQml::networkPictureSource(const QString& address, bool round) const {
    if (!isNetworkPicture(address)) return {};
    return QStringLiteral("image://netimage/") +
           (round ? QLatin1String(NetworkImages::kRoundPrefix) : QLatin1String()) +
           QString::fromLatin1(QUrl::toPercentEncoding(address));
}

QString WidgetRulesQml::emphasisMarker() const { return QString(QChar(kEmphasisMarker)); }

QFont WidgetRulesQml::font(qreal pixelSize, int weight) const {
    TextStyle style;
    style.size = pixelSize;
    style.weight = weight;
    return style.font();
}

// Both comparisons are strict, so a row that merely touches an edge is outside. With the view at
// 100, a row at 60 of height 40 ends at 100 and is out; at 61 it is in.
bool WidgetRulesQml::rowInView(qreal rowY, qreal rowHeight, qreal viewTop, qreal viewHeight) const {
    return rowY + rowHeight > viewTop && rowY < viewTop + viewHeight;
}
