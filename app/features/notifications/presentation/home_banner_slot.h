#pragma once
// The home screen's place of the server's banner: the first banner not closed, as a card that opens its route
// and, when the banner allows it, closes.
//   HomeBannerSlot { }   (its own HomeBannerSlotModel)
#include "app/core/data/home_banners.h"
#include "app/core/l10n/l10n_view_model.h"

#include <QtQml/qqmlregistration.h>
#include <optional>

class HomeBannerSlotModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString body READ body NOTIFY changed FINAL)
    Q_PROPERTY(bool tappable READ tappable NOTIFY changed FINAL)
    Q_PROPERTY(bool dismissible READ dismissible NOTIFY changed FINAL)
    Q_PROPERTY(QString closeLabel READ closeLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString glyph READ glyph CONSTANT FINAL)
    Q_PROPERTY(QString forwardGlyph READ forwardGlyph CONSTANT FINAL)
    Q_PROPERTY(QString closeGlyph READ closeGlyph CONSTANT FINAL)
public:
    explicit HomeBannerSlotModel(QObject* parent = nullptr);

    bool shown() const { return banner_.has_value(); }
    QString title() const;
    QString body() const;
    bool tappable() const { return banner_ && banner_->route.has_value(); }
    bool dismissible() const { return banner_ && banner_->dismissible; }
    QString closeLabel() const;
    static QString glyph();
    static QString forwardGlyph();
    static QString closeGlyph();

    Q_INVOKABLE void open();
    Q_INVOKABLE void dismiss();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    std::optional<HomeBanner> banner_;
};
