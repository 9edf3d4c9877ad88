#pragma once
// What one attachment's picture shows and when it asks its owner for fresh addresses: the address chosen by the
// thumbnail flag (no fallback to the other), its keyed image source, and one expiry report per address, after the
// frame in which an expiry or a load failure was seen.
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

class AttachmentImageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString attachmentId READ attachmentId WRITE setAttachmentId NOTIFY changed FINAL)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY changed FINAL)
    Q_PROPERTY(QString thumbnailUrl READ thumbnailUrl WRITE setThumbnailUrl NOTIFY changed FINAL)
    Q_PROPERTY(bool thumbnail READ thumbnail WRITE setThumbnail NOTIFY changed FINAL)
    // ISO 8601 instant; empty: the addresses never expire.
    Q_PROPERTY(QString urlsExpireAt READ urlsExpireAt WRITE setUrlsExpireAt NOTIFY changed FINAL)
    // The item whose frame the report waits for.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY changed FINAL)
    Q_PROPERTY(QString address READ address NOTIFY changed FINAL)
    Q_PROPERTY(QString source READ source NOTIFY changed FINAL)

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
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* v);

    QString address() const;
    QString source() const;

    // The picture did not load.
    Q_INVOKABLE void loadFailed();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();
    // Fetch the attachment again: its addresses expired.
    void expired();

private:
    void checkExpiry();
    void scheduleReport();
    void report();

    QString attachmentId_, url_, thumbnailUrl_, urlsExpireAt_;
    bool thumbnail_ = true;
    bool complete_ = false;
    QQuickItem* view_ = nullptr;
    QString reported_;
};
