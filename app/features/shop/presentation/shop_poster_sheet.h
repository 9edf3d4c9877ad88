#pragma once
// The shop poster sheet: A5 or A6, the PDF's language (the chosen one, else the app's), then Print or Share of
// the server-made PDF "kivora-poster.pdf". The sheet stays open; each opening starts at A5.
//   ShopPosterSheet {}
#include "app/core/l10n/l10n_view_model.h"
#include "app/features/shop/data/shop_repository.h"

#include <QCoro/QCoroQmlTask>
#include <QtQml/qqmlregistration.h>
#include <optional>

inline constexpr char kPosterFileName[] = "kivora-poster.pdf";

class ShopPosterSheetModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString format READ format NOTIFY changed FINAL)
    // "ckb", "ar" or "en": the chosen language, else the app's.
    Q_PROPERTY(QString language READ language NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList formats READ formats NOTIFY textsChanged FINAL)
public:
    explicit ShopPosterSheetModel(QObject* parent = nullptr);

    QString format() const { return posterFormatWord(format_); }
    QString language() const { return languageCode(effectiveLanguage()); }
    AppLanguage effectiveLanguage() const;
    bool busy() const { return busy_; }
    QVariantList formats() const;

    Q_INVOKABLE void chooseFormat(const QString& format);
    Q_INVOKABLE void chooseLanguage(const QString& code);
    // Ignored while busy.
    Q_INVOKABLE QCoro::QmlTask print();
    Q_INVOKABLE QCoro::QmlTask share();

signals:
    void changed();

private:
    QCoro::Task<void> output(bool printing);
    PosterFormat format_ = PosterFormat::a5;
    std::optional<AppLanguage> chosen_;
    bool busy_ = false;
};
