#pragma once
// The drawn illustrations: four small scenes in the theme's colours, painted with QPainter (no pictures, no shader
// effects) in the 320 x 220 design space and letterboxed into the item.
#include "app/core/widgets/brand_art.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace ArtScene {
Q_NAMESPACE
QML_ELEMENT
enum Value { Welcome, Ledger, Agree, Reminder };
Q_ENUM_NS(Value)
}  // namespace ArtScene

class ScenePainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int scene READ scene WRITE setScene NOTIFY sceneChanged)

public:
    explicit ScenePainter(QQuickItem* parent = nullptr);

    int scene() const { return scene_; }
    void setScene(int scene);

    void paint(QPainter* painter) override;

signals:
    void sceneChanged();

private:
    void themeChanged();

    int scene_ = ArtScene::Welcome;
    ArtPalette palette_;
};
