#pragma once
// What one attachment's picture shows and when it asks its owner for fresh addresses: the address chosen by the
// thumbnail flag (no fallback to the other), its keyed image source, and one expiry report per address, after the
// frame in which an expiry or a load failure was seen. The source to show (cut to a rounded square for a corner
// radius) is made here, not in QML: a grid's reused tiles change it dozens of times a frame, and every string
// QML makes or keeps in its own properties is garbage its collector then walks the whole heap for.
#include "app/core/images/qml/attachment_rows.h"

#include <QMetaProperty>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

class AttachmentImageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Each input its own signal: the picture aliases them, and a tile acts on a change of attachment alone.
    Q_PROPERTY(QString attachmentId READ attachmentId WRITE setAttachmentId NOTIFY attachmentIdChanged FINAL)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged FINAL)
    Q_PROPERTY(QString thumbnailUrl READ thumbnailUrl WRITE setThumbnailUrl NOTIFY thumbnailUrlChanged FINAL)
    // The four above in one write (a tile of a grid given its photo's row).
    Q_PROPERTY(AttachmentRow attachment READ attachment WRITE setAttachment NOTIFY changed FINAL)
    Q_PROPERTY(bool thumbnail READ thumbnail WRITE setThumbnail NOTIFY thumbnailChanged FINAL)
    // ISO 8601 instant; empty: the addresses never expire.
    Q_PROPERTY(QString urlsExpireAt READ urlsExpireAt WRITE setUrlsExpireAt NOTIFY urlsExpireAtChanged FINAL)
    // Above 0: the source asks for the picture covered to a square of `side` with corners of this radius.
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerChanged FINAL)
    Q_PROPERTY(qreal side READ side WRITE setSide NOTIFY cornerChanged FINAL)
    // The item whose frame the report waits for.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY changed FINAL)
    // The Image that shows `shownSource`: given it once every input of a change has followed (see show()).
    Q_PROPERTY(QQuickItem* image READ image WRITE setImage NOTIFY changed FINAL)
    Q_PROPERTY(QString address READ address NOTIFY changed FINAL)
    Q_PROPERTY(QString source READ source NOTIFY changed FINAL)
    // The source to show: `source`, cut to the rounded square when a corner radius is set (empty until the side
    // is known, so that a tile loads once it is laid out).
    Q_PROPERTY(QString shownSource READ shownSource NOTIFY shownSourceChanged FINAL)

public:
    explicit AttachmentImageState(QObject* parent = nullptr);

    QString attachmentId() const { return attachmentId_; }
    void setAttachmentId(const QString& v);
    QString url() const { return url_; }
    void setUrl(const QString& v);
    QString thumbnailUrl() const { return thumbnailUrl_; }
    void setThumbnailUrl(const QString& v);
    bool thumbnail() const { return thumbnail_; }
    void setThumbnail(bool v);
    QString urlsExpireAt() const { return urlsExpireAt_; }
    void setUrlsExpireAt(const QString& v);
    qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal v);
    qreal side() const { return side_; }
    void setSide(qreal v);
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* v);
    QQuickItem* image() const { return image_; }
    void setImage(QQuickItem* v);

    QString address() const;
    QString source() const;
    QString shownSource() const;
    AttachmentRow attachment() const;
    void setAttachment(const AttachmentRow& row);

    // The picture did not load.
    Q_INVOKABLE void loadFailed();
    // Gives the image the shown source now. A change of shownSource gives it on the next turn of the event loop:
    // a reused tile's inputs follow one by one, and the picture is asked for once they all have, not for every
    // mix of the old and the new.
    Q_INVOKABLE void show();

    void classBegin() override {}
    void componentComplete() override;

signals:
    // Any input.
    void changed();
    void attachmentIdChanged();
    void urlChanged();
    void thumbnailUrlChanged();
    void thumbnailChanged();
    void urlsExpireAtChanged();
    void cornerChanged();
    void shownSourceChanged();
    // The image is about to show another address of the same attachment's picture: whoever shows `source`
    // meanwhile keeps it until the new one is ready.
    void keepShown(const QUrl& source);
    // Fetch the attachment again: its addresses expired.
    void expired();

private:
    void checkExpiry();
    void scheduleReport();
    void report();
    void inputChanged();

    QString attachmentId_, url_, thumbnailUrl_, urlsExpireAt_;
    mutable QString shown_;
    mutable bool shownDirty_ = true;
    bool thumbnail_ = true;
    qreal cornerRadius_ = 0;
    qreal side_ = 0;
    bool complete_ = false;
    QQuickItem* view_ = nullptr;
    QQuickItem* image_ = nullptr;
    QMetaProperty imageSource_, imageStatus_;
    QString given_;            // the source the image was given
    QString shownAttachment_;  // whose picture the image shows or loads
    bool showPending_ = false;
    QString reported_;
};
