#pragma once
// One report: the statement's friend, the result (pick a friend, rows, empty, error or loading), the "Made on"
// line with the files' language, and Print and Share, one at a time.
//   ReportScreen { model: ReportScreenState { page: screen.pageContext } }
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/features/reports/application/reports_providers.h"
#include "app/features/reports/presentation/people_picker.h"
#include "app/features/reports/presentation/report_rows.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include <QQuickItem>

class ReportScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // A path word (from the route, or set by a fixture).
    Q_PROPERTY(QString report READ report WRITE setReport NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(Results results READ results NOTIFY changed FINAL)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY changed FINAL)
    Q_PROPERTY(bool showFriendCard READ showFriendCard NOTIFY changed FINAL)
    Q_PROPERTY(ReportPersonRow friendRow READ friendRow NOTIFY changed FINAL)
    Q_PROPERTY(QString changeFriendLabel READ changeFriendLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString typeGlyph READ typeGlyph NOTIFY changed FINAL)
    Q_PROPERTY(QString friendGlyph READ friendGlyph CONSTANT FINAL)
    Q_PROPERTY(QString pickFriendTitle READ pickFriendTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString pickFriendBody READ pickFriendBody NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyBody READ emptyBody NOTIFY changed FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
    Q_PROPERTY(ReportRowsModel* rows READ rows CONSTANT FINAL)
    Q_PROPERTY(QString madeOn READ madeOn NOTIFY changed FINAL)
    // The files' language code.
    Q_PROPERTY(QString language READ language NOTIFY changed FINAL)
    Q_PROPERTY(Busy busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString shareLabel READ shareLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString printLabel READ printLabel NOTIFY changed FINAL)
public:
    enum Results { PickFriend, Content, Empty, Failed, Loading };
    Q_ENUM(Results)
    enum Busy { None, Printing, Sharing };
    Q_ENUM(Busy)

    explicit ReportScreenState(QObject* parent = nullptr);

    QString report() const;
    void setReport(const QString& word);
    std::optional<ReportType> type() const { return type_; }
    // A month of a link: applied after the first frame while the page lives.
    void setMonth(std::optional<QDate> month) { month_ = month; }

    QString title() const;
    Results results() const;
    bool hasContent() const;
    bool showFriendCard() const;
    ReportPersonRow friendRow() const;
    QString changeFriendLabel() const;
    QString typeGlyph() const;
    QString friendGlyph() const;
    QString pickFriendTitle() const;
    QString pickFriendBody() const;
    QString emptyTitle() const;
    QString emptyBody() const;
    bool errorOffline() const;
    QString errorTitle() const;
    QString errorMessage() const;
    ReportRowsModel* rows() const { return rows_; }
    QString madeOn() const;
    QString language() const;
    AppLanguage fileLanguage() const;
    Busy busy() const { return busy_; }
    QString shareLabel() const;
    QString printLabel() const;

    // The page's item once it is on screen: a link's month is applied after its next frame.
    Q_INVOKABLE void shown(QQuickItem* item);
    Q_INVOKABLE void setLanguage(const QString& code);
    Q_INVOKABLE QCoro::QmlTask refresh();
    Q_INVOKABLE void retry();
    Q_INVOKABLE QCoro::QmlTask print();
    Q_INVOKABLE QCoro::QmlTask share();
    // The friend choice (the pick-friend state and the card's "Change person").
    Q_INVOKABLE QCoro::QmlTask chooseFriend();

    // Tests: what the share sheet and the single-mode picker answer.
    using FormatPicker = std::function<QCoro::Task<std::optional<QString>>(QObject*)>;
    using FriendPicker = std::function<QCoro::Task<std::optional<QList<PublicUser>>>(QObject*)>;
    void setPickers(FormatPicker format, FriendPicker person);

signals:
    void changed();

protected:
    void onContainerReady() override;
    void onPageSet() override;

private:
    // Watches the type's filters and report (again on a new type).
    void follow();
    // The rows and everything shown, from the report at hand.
    void update();
    void applyMonth();
    std::optional<ReportAnswer> answer() const;
    fw::AsyncValue<std::optional<ReportAnswer>> state() const;
    // The busy action itself: one at a time, failures toasted while the screen lives.
    QCoro::Task<void> runBusy(Busy kind, std::function<QCoro::Task<void>()> action);
    QCoro::Task<void> runRefresh();
    QCoro::Task<void> runShare();
    QCoro::Task<void> runChooseFriend();

    std::optional<ReportType> type_;
    std::optional<QDate> month_;
    std::optional<AppLanguage> language_;
    Busy busy_ = None;
    ReportRowsModel* rows_;
    FormatPicker formatPicker_;
    FriendPicker friendPicker_;
};

QUrl reportShareSheetUrl();
