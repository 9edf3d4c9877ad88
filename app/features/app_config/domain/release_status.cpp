/*
 * Reads version texts as lists of numbers and places an app version within its platform's range.
 * The result depends on the arguments alone; nothing is stored or fetched here.
 */
#include "app/features/app_config/domain/release_status.h"

#include <QList>

namespace {
QList<qint64> piecesOf(const QString& text) {
    const QString core = text.section(u'+', 0, 0);
    QList<qint64> out;
    for (const QString& piece : core.split(u'.')) {
        QString digits;
        for (QChar c : piece)
            if (c >= u'0' && c <= u'9') digits.append(c);
        bool ok = false;
        // The conversion fails on no digits and on a number too large for qint64; either way the
        // piece counts as 0.
        const qint64 n = digits.toLongLong(&ok);
        out.append(ok ? n : 0);
    }
    return out;
}
}  // namespace

int compareVersions(const QString& a, const QString& b) {
    const auto pa = piecesOf(a), pb = piecesOf(b);
    const qsizetype n = std::max(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 x = i < pa.size() ? pa[i] : 0;
        const qint64 y = i < pb.size() ? pb[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

ReleaseStatus releaseStatus(const AppConfig& config, const QString& platform, const QString& version) {
    if (config.maintenance.enabled) return UnderMaintenance{config.maintenance.message};
    const auto it = config.versions.constFind(platform);
    // A platform the configuration does not list is let through.
    if (it == config.versions.cend()) return ReleaseOk{};
    const VersionRange& range = *it;
    if (range.min && compareVersions(version, *range.min) < 0) return UpdateRequired{};
    // Here the version is not below min. With min 1.2 and latest 1.4, version 1.3 gets the offer
    // and 1.4 does not.
    if (!range.latest || compareVersions(version, *range.latest) >= 0) return ReleaseOk{};
    return UpdateAvailable{*range.latest};
}
