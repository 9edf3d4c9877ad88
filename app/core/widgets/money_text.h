#pragma once
// Amounts on screen: the three money text styles, the texts of an amount on one line, and the adaptive amount
// that shrinks to its space, turns compact ("1.5M") when shrinking would go too far, hides behind a mask and
// counts up to a new value. QML lays out and measures; every decision is here.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/money/money.h"
#include "app/core/theme/app_theme.h"

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QPointer>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

enum class MoneySize { regular, large, hero };

// Bold, "Rabar" then "Vazirmatn": 17/1.4, 24/1.25, 34/1.2. Tabular figures are not offered by this toolkit
// version, so the default figures show.
struct MoneyStyles {
    static TextStyle regular(QColor color);
    static TextStyle large(QColor color);
    static TextStyle hero(QColor color);
    static TextStyle of(MoneySize size, QColor color);
};

// The share of the full width below which the adaptive amount turns compact.
inline constexpr double kCompactMoneyThreshold = 0.75;

// The compact text replaces the full one when the space is bounded, 0.75 of the measured full width does not fit
// it, and the amount has a compact form (a million major units or more).
bool useCompactMoney(double available, double measured, bool hasCompact);

// The ease-out cubic of the system's motion, (0.215, 0.61) and (0.355, 1.0).
QEasingCurve easeOutCubic();
// The count shown at a point of the count-up: from + (to − from) × eased progress, rounded to whole minor units.
qint64 tweenMinorUnits(qint64 from, qint64 to, double easedProgress);

// The texts of one amount on one line: what MoneyText shows.
class MoneyTextModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Minor units. A QML number holds every count up to 2^53 exactly.
    Q_PROPERTY(double amount READ amount WRITE setAmount NOTIFY inputChanged FINAL)
    Q_PROPERTY(QString currency READ currency WRITE setCurrency NOTIFY inputChanged FINAL)
    // 0 regular, 1 large, 2 hero.
    Q_PROPERTY(int size READ size WRITE setSize NOTIFY inputChanged FINAL)
    Q_PROPERTY(QFont font READ font NOTIFY inputChanged FINAL)
    Q_PROPERTY(qreal fontSize READ fontSize NOTIFY inputChanged FINAL)
    Q_PROPERTY(qreal lineHeight READ lineHeight NOTIFY inputChanged FINAL)
    // Money.display isolated; Money.display for screen readers.
    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)
    Q_PROPERTY(QString label READ label NOTIFY textChanged FINAL)

public:
    explicit MoneyTextModel(QObject* parent = nullptr);

    double amount() const { return double(money_.amount); }
    void setAmount(double amount);
    QString currency() const { return money_.currency.code(); }
    void setCurrency(const QString& code);
    int size() const { return int(size_); }
    void setSize(int size);
    QFont font() const { return MoneyStyles::of(size_, {}).font(); }
    qreal fontSize() const { return MoneyStyles::of(size_, {}).size; }
    qreal lineHeight() const { return MoneyStyles::of(size_, {}).lineHeight; }

    const Money& money() const { return money_; }
    void setMoney(const Money& money);
    AppLanguage language() const;

    virtual QString text() const;
    virtual QString label() const;

signals:
    void inputChanged();
    void textChanged();

protected:
    virtual void moneyChanged(const Money& previous) { Q_UNUSED(previous); }

private:
    Money money_;
    MoneySize size_ = MoneySize::regular;
};

// AdaptiveMoneyText's decisions. QML sets `available` (the width it may take, Infinity when unbounded) and
// `measured` (the full text on one line in the size's style, measured on every layout).
class AdaptiveMoneyModel : public MoneyTextModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hidden READ hidden WRITE setHidden NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool animate READ animate WRITE setAnimate NOTIFY modeChanged FINAL)
    Q_PROPERTY(qreal available READ available WRITE setAvailable NOTIFY measureChanged FINAL)
    Q_PROPERTY(qreal measured READ measured WRITE setMeasured NOTIFY measureChanged FINAL)
    // The full display text of the value on screen (counted up), for measuring.
    Q_PROPERTY(QString fullText READ fullText NOTIFY fullTextChanged FINAL)
    Q_PROPERTY(bool compact READ compact NOTIFY textChanged FINAL)
    // What the line shows: the mask, the compact text or the full text.
    Q_PROPERTY(QString shownText READ shownText NOTIFY textChanged FINAL)
    // The minor units on screen: the amount, or the count-up's current value.
    Q_PROPERTY(double shownAmount READ shownAmount NOTIFY textChanged FINAL)
    Q_PROPERTY(bool counting READ counting NOTIFY textChanged FINAL)

public:
    explicit AdaptiveMoneyModel(QObject* parent = nullptr);

    bool hidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool animate() const { return animate_; }
    void setAnimate(bool animate);
    qreal available() const { return available_; }
    void setAvailable(qreal available);
    qreal measured() const { return measured_; }
    void setMeasured(qreal measured);

    QString text() const override { return shownText(); }
    QString label() const override;
    QString fullText() const;
    std::optional<QString> compactText() const;
    bool compact() const;
    QString shownText() const;
    double shownAmount() const { return double(shown_); }
    bool counting() const { return tween_.state() == QAbstractAnimation::Running; }
    // The information toast of a tap on the compact amount: the full amount without isolation.
    QString toastText() const;

    // The tap on the compact amount; nothing happens otherwise.
    Q_INVOKABLE void tapped();
    // Ends the first build: later amounts count up from the value on screen (QML: at component completion).
    void firstBuildDone() { built_ = true; }
    // Where the tap's information toast goes; the default is the kit's information toast.
    void setInfoToast(std::function<void(const QString&)> toast) { toast_ = std::move(toast); }

signals:
    void modeChanged();
    void measureChanged();
    // Not on a new measure: the full text is what is measured, and a measure never changes it.
    void fullTextChanged();

protected:
    void moneyChanged(const Money& previous) override;
    void componentComplete() override;

private:
    bool measuring_ = false;
    Money shownMoney() const { return Money(shown_, money().currency); }
    void jumpToEnd();

    bool hidden_ = false;
    bool animate_ = false;
    bool built_ = false;  // the first amount shows at once
    qreal available_ = qInf();
    qreal measured_ = 0;
    qint64 shown_ = 0;
    qint64 tweenFrom_ = 0;
    QVariantAnimation tween_;
    std::function<void(const QString&)> toast_;
};
