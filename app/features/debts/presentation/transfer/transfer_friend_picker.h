#pragma once
// Stand-in until the reports' `pickReportPeople` lands (it replaces this picker): a full-window single choice among
// the user's friends with a search, answering the person or none.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/friend_models.h"
#include "framework/platform/app_timer.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class TransferFriendPickerModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by pickTransferFriend")
    // {userId, name, handle ("@username", left to right)} per friend.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
    Q_PROPERTY(bool empty READ empty NOTIFY changed FINAL)
public:
    explicit TransferFriendPickerModel(QObject* parent = nullptr);

    QVariantList rows() const;
    bool loading() const { return loading_; }
    bool empty() const { return !loading_ && people_.isEmpty(); }
    std::optional<PublicUser> person(qint64 userId) const;

    // Searches 300 ms after the last keystroke.
    Q_INVOKABLE void search(const QString& text);
    void load();

signals:
    void changed();

protected:
    void onContainerReady() override { load(); }

private:
    QCoro::Task<void> loadTask(QString text);

    QList<PublicUser> people_;
    QString text_;
    bool loading_ = false;
    int generation_ = 0;
    fw::AppTimer debounce_;
};

// The chosen friend, or none when the picker was closed.
QCoro::Task<std::optional<PublicUser>> pickTransferFriend(QObject* context);
