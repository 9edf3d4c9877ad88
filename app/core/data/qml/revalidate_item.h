#pragma once
// Revalidate { keys: ["dashboard", "debt(42)"]; current: <the route is current and visible> }
// Put around a screen: it shows nothing itself and revalidates the keys through the data refresher.
#include "app/core/data/revalidate.h"
#include "framework/providers/view_model.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class RevalidateItem : public fw::ViewModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(Revalidate)
    Q_PROPERTY(QStringList keys READ keys WRITE setKeys NOTIFY keysChanged)
    Q_PROPERTY(bool current READ current WRITE setCurrent NOTIFY currentChanged)

public:
    explicit RevalidateItem(QObject* parent = nullptr) : fw::ViewModel(parent) {}

    QStringList keys() const { return keys_; }
    void setKeys(const QStringList& keys);
    bool current() const { return current_; }
    void setCurrent(bool current);

signals:
    void keysChanged();
    void currentChanged();

protected:
    void onContainerReady() override;

private:
    void start();

    QStringList keys_;
    bool current_ = false;
    std::unique_ptr<RevalidateController> controller_;
};
