#pragma once
// "/friends/search": people by username, e-mail or phone, each row with its compact relationship button; the
// rows follow what the buttons report. A row makes no object of its own: the screen runs a person's steps on a
// button model it keeps for that person, and the row shows the step's state from its roles.
//   FriendSearchScreen { model: FriendSearchScreenModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/features/friends/application/friends_providers.h"
#include "app/features/friends/presentation/relationship_button.h"
#include "app/features/friends/presentation/screens/person_row.h"

#include <QtQml/qqmlregistration.h>

class FriendSearchScreenModel : public L10nViewModel, public RelationshipHost {
    Q_OBJECT
    QML_ELEMENT
    // Rows: `person` (a personRow).
    Q_PROPERTY(PagedListHandle* list READ list NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString hint READ hint NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString exactNote READ exactNote NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString idleTitle READ idleTitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString idleBody READ idleBody NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString noneTitle READ noneTitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString noneBody READ noneBody NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString acceptLabel READ acceptLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString declineLabel READ declineLabel NOTIFY textsChanged FINAL)
public:
    enum Role { PersonRole = Qt::UserRole + 1 };

    explicit FriendSearchScreenModel(QObject* parent = nullptr);

    PagedListHandle* list() const { return list_; }
    QString title() const;
    QString hint() const;
    QString exactNote() const;
    QString idleTitle() const;
    QString idleBody() const;
    QString noneTitle() const;
    QString noneBody() const;
    QString acceptLabel() const;
    QString declineLabel() const;

    // The field's reported text, untrimmed, as the query's search text.
    Q_INVOKABLE void search(const QString& text);
    // The row's profile; nothing without a username.
    Q_INVOKABLE void open(const QVariant& profile);
    // A button of its own (a test's) reports here, also after its row is gone.
    Q_INVOKABLE void attach(RelationshipButtonModel* button);
    // A row button's taps, for the row's profile: one step at a time per person, as on a button of its own.
    Q_INVOKABLE QCoro::QmlTask press(const QVariant& profile);
    Q_INVOKABLE QCoro::QmlTask accept(const QVariant& profile);
    Q_INVOKABLE QCoro::QmlTask decline(const QVariant& profile);
    // The button model running that person's steps, if any was needed.
    RelationshipButtonModel* stepsOf(qint64 personId) const { return steps_.value(personId); }

    void relationshipChanged(const UserProfile& profile) override;
    void personBlocked(const UserProfile& profile) override;

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    std::shared_ptr<UserSearchController> controller() const;
    RelationshipButtonModel* stepsFor(const QVariant& profile);
    void showRunning(qint64 personId);

    PagedListHandleOf<UserSearchController>* list_ = nullptr;
    // Made on a person's first tap and kept with the screen (a confirmation may still be open).
    QHash<qint64, RelationshipButtonModel*> steps_;
};
