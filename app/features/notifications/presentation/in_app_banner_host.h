#pragma once
// The in-app banner over the whole app: the push message on show, what its card says, and its two actions.
//   InAppBannerHost { ... }   (its own InAppBannerHostModel)
#include "app/core/l10n/l10n_view_model.h"
#include "app/features/notifications/domain/push_message.h"

#include <QtQml/qqmlregistration.h>
#include <optional>

class InAppBannerHostModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    // A new key is a new banner: the notification's id, else a count of the messages shown.
    Q_PROPERTY(QString key READ key NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString body READ body NOTIFY changed FINAL)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed FINAL)
    Q_PROPERTY(QString glyph READ glyph NOTIFY changed FINAL)
    Q_PROPERTY(QString tone READ tone NOTIFY changed FINAL)
    Q_PROPERTY(QString closeLabel READ closeLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString closeGlyph READ closeGlyph CONSTANT FINAL)
public:
    explicit InAppBannerHostModel(QObject* parent = nullptr);

    bool shown() const { return message_.has_value(); }
    QString key() const { return key_; }
    QString title() const;
    QString body() const;
    QString accessibleName() const;
    QString glyph() const;
    QString tone() const;
    QString closeLabel() const;
    static QString closeGlyph();

    // The tap: a selection haptic, then the push coordinator opens it (and hides the banner).
    Q_INVOKABLE void open();
    // The close button and the upward swipe.
    Q_INVOKABLE void dismiss();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void take(std::optional<PushMessage> message);

    std::optional<PushMessage> message_;
    QString key_;
    int shownCount_ = 0;
};
