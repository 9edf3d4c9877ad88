#include "attachment_rows.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/separators.h"
#include "app/core/utils/baghdad_calendar.h"

AttachmentRow AttachmentRow::of(const Attachment& a) {
    return {a.id, a.url.value_or(QString()), a.thumbnailUrl.value_or(QString()),
            a.urlsExpireAt ? a.urlsExpireAt->toIsoUtc() : QString()};
}

AttachmentRow AttachmentList::at(int index) const {
    return index >= 0 && index < items.size() ? AttachmentRow::of(items[index]) : AttachmentRow();
}

QString photoCaption(const Attachment& attachment, const AppLocalizations&) {
    QStringList parts;
    if (attachment.uploadedBy && !attachment.uploadedBy->name.isEmpty()) parts << attachment.uploadedBy->name;
    if (attachment.createdAt) parts << DateL10n::fullDate(baghdadDate(*attachment.createdAt));
    return parts.join(partSeparator());
}
