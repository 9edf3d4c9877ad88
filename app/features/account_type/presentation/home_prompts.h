#pragma once
// What the home screen runs for the server's two questions: after its first frame the account-type prompt, and
// from its creation, for the current session state and every later one offering shop mode, the shop-mode offer
// after the next frame while the home screen is still shown. Both sheets due at once open in that order, so the
// offer lies above.
//   HomePrompts {}   (inside the home screen)
#include "framework/providers/providers.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class HomePrompts : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit HomePrompts(QQuickItem* parent = nullptr);

protected:
    void componentComplete() override;

private:
    void scheduleOffer();

    fw::Subscription session_;
    bool offerScheduled_ = false;
};
