#pragma once
// The full-window photo pager: openPhotoViewer pushes it over everything and completes when it closes; its state
// holds the current page and says the title and caption.
#include "app/core/images/qml/attachment_rows.h"
#include "app/core/l10n/l10n_view_model.h"

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

// Hands the viewer's expiry reports to its opener while the viewer is open.
class PhotoExpiryReporter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by openPhotoViewer")
public:
    explicit PhotoExpiryReporter(std::function<void()> onExpired, QObject* parent = nullptr)
        : QObject(parent), onExpired_(std::move(onExpired)) {}
    Q_INVOKABLE void report() {
        if (onExpired_) onExpired_();
    }

private:
    std::function<void()> onExpired_;
};

QCoro::Task<void> openPhotoViewer(QObject* context, QList<Attachment> attachments, int index,
                                  std::function<void()> onExpired = {});
QUrl photoViewerScreenUrl();

class PhotoViewerScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AttachmentList attachments READ attachments WRITE setAttachments NOTIFY changed FINAL)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed FINAL)
    Q_PROPERTY(int count READ count NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString caption READ caption NOTIFY changed FINAL)
    Q_PROPERTY(QString closeLabel READ closeLabel NOTIFY textsChanged FINAL)
public:
    explicit PhotoViewerScreenState(QObject* parent = nullptr);
    AttachmentList attachments() const { return attachments_; }
    void setAttachments(const AttachmentList& list);
    int index() const { return index_; }
    void setIndex(int index);
    int count() const { return attachments_.count(); }
    QString title() const;
    QString caption() const;
    QString closeLabel() const;

signals:
    void changed();

private:
    AttachmentList attachments_;
    int index_ = 0;
};

// For QML: PhotoViewer.open(attachments, index, onExpired).
class PhotoViewer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE void open(const AttachmentList& attachments, int index, const QJSValue& onExpired = {});
};
