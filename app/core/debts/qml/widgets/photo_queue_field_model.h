#pragma once
// What a form's photo field shows of its photo queue: the header and counter, one tile per existing attachment
// and per added photo with its status, the add tile, the failure line; and the field's actions on the queue.
#include "app/core/l10n/l10n_view_model.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct PhotoQueueState;

// Whose picture a tile shows: an attachment the record already has, or a photo added in this form.
namespace PhotoTileKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { Existing, Added };
Q_ENUM_NS(Value)
}  // namespace PhotoTileKind

// One tile of the field: its key (the attachment id or the item key), its pictures (an attachment's url and
// thumbnail, an added photo's local file address), its status ("uploading", "done", "failed", "local") and
// progress (0..1).
struct PhotoTileView {
    Q_GADGET
    QML_VALUE_TYPE(photoTileView)
    Q_PROPERTY(PhotoTileKind::Value kind MEMBER kind FINAL)
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString url MEMBER url FINAL)
    Q_PROPERTY(QString thumbnailUrl MEMBER thumbnailUrl FINAL)
    Q_PROPERTY(QString source MEMBER source FINAL)
    Q_PROPERTY(QString status MEMBER status FINAL)
    Q_PROPERTY(double progress MEMBER progress FINAL)
public:
    PhotoTileKind::Value kind = PhotoTileKind::Added;
    QString key, url, thumbnailUrl, source;
    QString status = QStringLiteral("done");
    double progress = 0;
    bool operator==(const PhotoTileView&) const = default;
};

class PhotoQueueFieldModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The form's queue key ("debt-new", "entry-new:<debt id>", ...) and an optional label.
    Q_PROPERTY(QString queueKey READ queueKey WRITE setQueueKey NOTIFY changed FINAL)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY changed FINAL)

    Q_PROPERTY(QString header READ header NOTIFY changed FINAL)
    Q_PROPERTY(QString counter READ counter NOTIFY changed FINAL)
    Q_PROPERTY(QList<PhotoTileView> tiles READ tiles NOTIFY changed FINAL)
    Q_PROPERTY(bool showAdd READ showAdd NOTIFY changed FINAL)
    Q_PROPERTY(bool addEnabled READ addEnabled NOTIFY changed FINAL)
    Q_PROPERTY(bool hasFailed READ hasFailed NOTIFY changed FINAL)
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString removeLabel READ removeLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString retryLabel READ retryLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString laterLabel READ laterLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString failedText READ failedText NOTIFY changed FINAL)

public:
    explicit PhotoQueueFieldModel(QObject* parent = nullptr);
    ~PhotoQueueFieldModel() override;

    QString queueKey() const { return queueKey_; }
    void setQueueKey(const QString& key);
    QString label() const { return label_; }
    void setLabel(const QString& label);

    QString header() const;
    QString counter() const;
    QList<PhotoTileView> tiles() const;
    bool showAdd() const;
    bool addEnabled() const;
    bool hasFailed() const;
    QString addLabel() const;
    QString removeLabel() const;
    QString retryLabel() const;
    QString laterLabel() const;
    QString failedText() const;

    Q_INVOKABLE void add();
    Q_INVOKABLE void retry(const QString& key);
    Q_INVOKABLE void remove(const QString& key);
    Q_INVOKABLE void removeExisting(const QString& attachmentId);

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void follow();
    const PhotoQueueState& state() const;

    QString queueKey_;
    QString label_;
    bool ready_ = false;
    std::unique_ptr<PhotoQueueState> state_;
};
