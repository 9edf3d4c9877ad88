#pragma once
// What a form's photo field shows of its photo queue: the header and counter, one tile per existing attachment
// and per added photo with its status, the add tile, the failure line; and the field's actions on the queue.
#include "app/core/l10n/l10n_view_model.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

struct PhotoQueueState;

class PhotoQueueFieldModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The form's queue key ("debt-new", "entry-new:<debt id>", ...) and an optional label.
    Q_PROPERTY(QString queueKey READ queueKey WRITE setQueueKey NOTIFY changed FINAL)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY changed FINAL)

    Q_PROPERTY(QString header READ header NOTIFY changed FINAL)
    Q_PROPERTY(QString counter READ counter NOTIFY changed FINAL)
    // {kind: "existing" or "item", key (the attachment id or the item key), url, thumbnailUrl, source (a local
    // file's address), status ("uploading", "done", "failed", "local"), progress (0..1)}.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed FINAL)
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
    QVariantList tiles() const;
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
