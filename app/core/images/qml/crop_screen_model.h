#pragma once
// What the crop editor shows and does: its texts, the ratio presets of the free shape (a square frame for the
// circle), the crop view's geometry with its settling 400 ms after the last interaction, and the outcomes it
// leaves with (cropped, skipped; closing is the screen's own dismissal).
#include "app/core/images/crop_geometry.h"
#include "app/core/l10n/l10n_view_model.h"
#include "framework/platform/app_timer.h"

#include <QRectF>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class CropScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The inputs: the key of the photo's bytes, the shape, and the photo's place among those under review.
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    Q_PROPERTY(bool circle READ circle WRITE setCircle NOTIFY shapeChanged FINAL)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY textsChanged FINAL)
    Q_PROPERTY(int total READ total WRITE setTotal NOTIFY textsChanged FINAL)

    // The photo for the view's Image (empty until the model is complete).
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY sourceChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    // "Photo i of n", empty for a single photo.
    Q_PROPERTY(QString progress READ progress NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString closeLabel READ closeLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString rotateLabel READ rotateLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString skipLabel READ skipLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString doneLabel READ doneLabel NOTIFY textsChanged FINAL)
    // The free shape's chips in order: {label, selected}; none for the circle.
    Q_PROPERTY(QVariantList presets READ presets NOTIFY presetsChanged FINAL)

    // The view: whether a frame exists, the frame, the photo's rectangle before its turn (it turns about its
    // centre by `rotation` degrees), and whether a finger or the pointer is down.
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY geometryChanged FINAL)
    Q_PROPERTY(QRectF frame READ frame NOTIFY geometryChanged FINAL)
    Q_PROPERTY(QRectF photo READ photo NOTIFY geometryChanged FINAL)
    Q_PROPERTY(double rotation READ rotation NOTIFY geometryChanged FINAL)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged FINAL)

public:
    explicit CropScreenModel(QObject* parent = nullptr);

    QString source() const { return source_; }
    void setSource(const QString& key);
    bool circle() const { return circle_; }
    void setCircle(bool circle);
    int index() const { return index_; }
    void setIndex(int index);
    int total() const { return total_; }
    void setTotal(int total);

    QUrl imageUrl() const;
    QString title() const;
    QString progress() const;
    QString closeLabel() const;
    QString rotateLabel() const;
    QString skipLabel() const;
    QString doneLabel() const;
    QVariantList presets() const;

    bool hasFrame() const { return geometry_.hasFrame(); }
    QRectF frame() const { return geometry_.frame(); }
    QRectF photo() const;
    double rotation() const { return geometry_.rotation(); }
    bool pressed() const { return pressed_; }
    const CropGeometry& geometry() const { return geometry_; }
    // The ratio of the selected chip: none for "Free", 0 for "Original".
    std::optional<double> ratio() const { return ratio_; }

    // From the view: its size, and whether its Image shows the photo.
    Q_INVOKABLE void setViewSize(double width, double height);
    Q_INVOKABLE void setImageShown(bool shown);
    // Gestures and keys. Between begin and end the dimming lightens; 400 ms after the end the frame settles.
    Q_INVOKABLE void beginInteraction();
    Q_INVOKABLE void endInteraction();
    Q_INVOKABLE void pan(double dx, double dy);
    Q_INVOKABLE void zoom(double factor, double x, double y);
    // 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    Q_INVOKABLE void moveCorner(int corner, double x, double y);
    Q_INVOKABLE void rotate();
    Q_INVOKABLE void choosePreset(int index);
    // Leaves with the crop, or stays with the "Couldn't crop" toast when there is no frame.
    Q_INVOKABLE void crop();
    Q_INVOKABLE void skip();

signals:
    void sourceChanged();
    void shapeChanged();
    void presetsChanged();
    void geometryChanged();
    void pressedChanged();
    // The screen closes with this value (a crop outcome as a variant).
    void leave(const QVariant& outcome);

protected:
    void componentComplete() override;

private:
    void changed();

    QString source_;
    bool circle_ = false;
    int index_ = 1, total_ = 1;
    bool complete_ = false;
    bool pressed_ = false;
    std::optional<double> ratio_;
    CropGeometry geometry_;
    fw::AppTimer settle_;
};
