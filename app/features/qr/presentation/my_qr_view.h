#pragma once
// The personal QR card by the state of the user's code (skeleton, error with retry, or the card, also while it
// reloads), and Save and Share, each busy for its own flow. Both render the card as drawn at three times its size.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/qr_code_info.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The card as PNG bytes at three times its size; PlatformError when it cannot be captured or encoded.
QCoro::Task<QByteArray> qrCardPng(QQuickItem* card);

class MyQrViewState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Appearance appearance READ appearance NOTIFY changed FINAL)
    Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
    // "@" and the username, left to right; empty without one.
    Q_PROPERTY(QString usernameLine READ usernameLine NOTIFY changed FINAL)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed FINAL)
    Q_PROPERTY(bool business READ business NOTIFY changed FINAL)
    Q_PROPERTY(QString payload READ payload NOTIFY changed FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
    Q_PROPERTY(bool saving READ saving NOTIFY changed FINAL)
    Q_PROPERTY(bool sharing READ sharing NOTIFY changed FINAL)
public:
    enum class Appearance { Loading, Error, Loaded };
    Q_ENUM(Appearance)

    static constexpr qreal kPixelRatio = 3.0;
    static constexpr const char* kShareFileName = "kivora-qr.png";
    static constexpr const char* kGalleryName = "kivora-qr";
    // Below this height of its own the view lays the card out compactly.
    static constexpr qreal kCompactBelow = 560;

    explicit MyQrViewState(QObject* parent = nullptr);

    Appearance appearance() const;
    QString name() const;
    QString usernameLine() const;
    QString avatarUrl() const;
    bool business() const;
    QString payload() const;
    bool errorOffline() const;
    QString errorTitle() const;
    QString errorMessage() const;
    bool saving() const { return saving_; }
    bool sharing() const { return sharing_; }
    // The text handed with the picture: "@" alone without a username.
    QString shareText() const;

    Q_INVOKABLE void retry();
    // Ignored while the same flow runs.
    Q_INVOKABLE QCoro::QmlTask save(QQuickItem* card);
    Q_INVOKABLE QCoro::QmlTask share(QQuickItem* card);

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> saveTask(QQuickItem* card);
    QCoro::Task<void> shareTask(QQuickItem* card);

    fw::AsyncValue<QrCodeInfo> qr_;
    bool saving_ = false;
    bool sharing_ = false;
};
