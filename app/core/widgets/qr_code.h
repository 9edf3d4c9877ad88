#pragma once
// A text drawn as a QR code: the module matrix from libqrencode (8-bit data), and the item that paints it square,
// each module's edges on whole pixels. Payloads are only drawn, never logged.
#include <QByteArray>
#include <QColor>
#include <QQuickPaintedItem>
#include <QVector>
#include <QtQml/qqmlregistration.h>
#include <optional>

enum class QrLevel { L, M };

struct QrMatrix {
    int size = 0;        // modules per side
    QVector<bool> dark;  // row after row
    bool at(int x, int y) const { return dark[y * size + x]; }
};

// None for an empty or too long payload.
std::optional<QrMatrix> encodeQr(const QByteArray& utf8, QrLevel level);

class QrCode : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString payload READ payload WRITE setPayload NOTIFY changed FINAL)
    Q_PROPERTY(Level level READ level WRITE setLevel NOTIFY changed FINAL)
    // Light modules around the code, in modules.
    Q_PROPERTY(int quietZone READ quietZone WRITE setQuietZone NOTIFY changed FINAL)
    Q_PROPERTY(QColor light READ light WRITE setLight NOTIFY changed FINAL)
    Q_PROPERTY(QColor dark READ dark WRITE setDark NOTIFY changed FINAL)
    // The three finder squares; the dark colour unless set.
    Q_PROPERTY(QColor finder READ finder WRITE setFinder NOTIFY changed FINAL)
    Q_PROPERTY(bool hasCode READ hasCode NOTIFY changed FINAL)
public:
    enum Level { L, M };
    Q_ENUM(Level)
    explicit QrCode(QQuickItem* parent = nullptr);

    QString payload() const { return payload_; }
    void setPayload(const QString& v);
    Level level() const { return level_; }
    void setLevel(Level v);
    int quietZone() const { return quietZone_; }
    void setQuietZone(int v);
    QColor light() const { return light_; }
    void setLight(const QColor& v);
    QColor dark() const { return dark_; }
    void setDark(const QColor& v);
    QColor finder() const { return finder_.isValid() ? finder_ : dark_; }
    void setFinder(const QColor& v);
    bool hasCode() const { return matrix_.has_value(); }

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    void encode();

    QString payload_;
    Level level_ = M;
    int quietZone_ = 4;
    QColor light_ = Qt::white, dark_ = Qt::black, finder_;
    std::optional<QrMatrix> matrix_;
};
