#pragma once
// The full-screen people picker of the reports (and of the debt transfer): the friends list with its search,
// choosing several people or one. The choice stays in C++: QML sees rows and ids only.
//   auto people = co_await pickReportPeople(this, true, current);
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/friend_models.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "app/core/lists/paged_list_handle.h"

// One person as a row shows it.
struct ReportPersonRow {
    Q_GADGET
    QML_VALUE_TYPE(reportPersonRow)
    Q_PROPERTY(double userId MEMBER userId FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString username MEMBER username FINAL)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl FINAL)
    Q_PROPERTY(bool isBusiness MEMBER isBusiness FINAL)
    Q_PROPERTY(bool isDeleted MEMBER isDeleted FINAL)
    Q_PROPERTY(int deletionDaysLeft MEMBER deletionDaysLeft FINAL)
    Q_PROPERTY(bool checked MEMBER checked FINAL)
public:
    double userId = 0;
    QString name, username, avatarUrl;
    bool isBusiness = false;
    bool isDeleted = false;
    int deletionDaysLeft = -1;
    bool checked = false;  // in the picker's choice
    bool operator==(const ReportPersonRow&) const = default;

    static ReportPersonRow of(const PublicUser& user);
};

class PeoplePickerState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by pickReportPeople")
    Q_PROPERTY(bool multiple READ multiple CONSTANT FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(bool showClear READ showClear NOTIFY changed FINAL)
    Q_PROPERTY(QString clearLabel READ clearLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY changed FINAL)
    Q_PROPERTY(QString doneLabel READ doneLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString noMatchTitle READ noMatchTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString noMatchBody READ noMatchBody NOTIFY changed FINAL)
    Q_PROPERTY(PagedListHandle* list READ list NOTIFY listChanged FINAL)
public:
    PeoplePickerState(bool multiple, QList<PublicUser> selected, QObject* parent = nullptr);

    bool multiple() const { return multiple_; }
    QString title() const;
    bool showClear() const { return multiple_ && !choice_.isEmpty(); }
    QString clearLabel() const;
    QString searchHint() const;
    QString doneLabel() const;
    QString noMatchTitle() const;
    QString noMatchBody() const;
    PagedListHandle* list() const { return list_; }

    const QList<PublicUser>& choice() const { return choice_; }
    // Single mode: the person tapped, once one was.
    const std::optional<PublicUser>& picked() const { return picked_; }

    // Multiple mode: in or out of the choice (added at the end); single mode: picked, and the sheet closes.
    // True when the sheet should close now.
    Q_INVOKABLE bool tap(double userId);
    Q_INVOKABLE bool isChosen(double userId) const;
    Q_INVOKABLE void clear();
    // The search field's report: the friends list's search text.
    Q_INVOKABLE void search(const QString& text);

    // Tests and fixtures hand the person in directly.
    bool tapPerson(const PublicUser& person);

signals:
    void changed();
    void listChanged();

protected:
    void onContainerReady() override;

private:
    std::optional<PublicUser> personOf(qint64 id) const;
    bool multiple_;
    QList<PublicUser> choice_;
    std::optional<PublicUser> picked_;
    PagedListHandle* list_ = nullptr;
};

QUrl peoplePickerUrl();

// Opens the picker on the root overlay, covering the window. Multiple: closes with the choice in choice order
// (possibly empty, "Everyone"); single: with the one person tapped. None when closed without a choice.
QCoro::Task<std::optional<QList<PublicUser>>> pickReportPeople(QObject* context, bool multiple,
                                                               QList<PublicUser> selected = {});
