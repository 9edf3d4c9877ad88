#pragma once
// "/survey": where the new user heard of Kivora, one choice (the friend's username only for "A friend"), sent or
// skipped; the answered user replaces the session's and the gates move on.
//   AcquisitionSurveyScreen { model: AcquisitionSurveyScreenState {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/widgets/form_support.h"
#include "app/features/growth/domain/growth_models.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AcquisitionSurveyScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The chosen source's place in the list (friend, instagram, facebook, tiktok, shop, other), -1 for none.
    Q_PROPERTY(int chosen READ chosen WRITE choose NOTIFY changed FINAL)
    // Kept across choices; sent trimmed and only for "A friend".
    Q_PROPERTY(QString friendName READ friendName WRITE setFriendName NOTIFY changed FINAL)
    Q_PROPERTY(bool friendShown READ friendShown NOTIFY changed FINAL)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
public:
    explicit AcquisitionSurveyScreenState(QObject* parent = nullptr);

    int chosen() const;
    void choose(int index);
    std::optional<AcquisitionSource> source() const { return source_; }
    QString friendName() const { return friendName_; }
    void setFriendName(const QString& text);
    bool friendShown() const { return source_ == AcquisitionSource::friend_; }
    bool canContinue() const { return source_.has_value() && !busy(); }
    bool busy() const { return form_.busy(); }
    QString generalError() const;

    // The chosen source (nothing without one).
    Q_INVOKABLE QCoro::QmlTask submit();
    // No source.
    Q_INVOKABLE QCoro::QmlTask skip();

signals:
    void changed();

private:
    QCoro::Task<void> send(std::optional<AcquisitionSource> source);
    QCoro::Task<void> sendChosen();

    std::optional<AcquisitionSource> source_;
    QString friendName_;
    FormSubmit form_;
};
