#pragma once
// Attachments as QML reads them: one row per attachment, a list of them that a strip or the viewer walks, and
// the viewer's caption.
#include "app/core/records/attachment_models.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;

struct AttachmentRow {
    Q_GADGET
    QML_VALUE_TYPE(attachmentRow)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString url MEMBER url FINAL)
    Q_PROPERTY(QString thumbnailUrl MEMBER thumbnailUrl FINAL)
    Q_PROPERTY(QString urlsExpireAt MEMBER urlsExpireAt FINAL)
public:
    QString id, url, thumbnailUrl, urlsExpireAt;
    static AttachmentRow of(const Attachment& a);
    bool operator==(const AttachmentRow&) const = default;
};

struct AttachmentList {
    Q_GADGET
    QML_VALUE_TYPE(attachmentList)
    Q_PROPERTY(int count READ count FINAL)
public:
    QList<Attachment> items;
    int count() const { return int(items.size()); }
    Q_INVOKABLE AttachmentRow at(int index) const;
    bool operator==(const AttachmentList&) const = default;
};

// The uploader's name and the upload's full Baghdad date, each when present, joined by " · ".
QString photoCaption(const Attachment& attachment, const AppLocalizations& catalog);
