#pragma once
// The entries tab: the debt's entries as the server orders them, under month headings, each card with its
// sentence, meta line, amount, state, note, photos, reject reason, answer row and menu; the card's commands.
#include "app/core/debts/domain/change_logic.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/core/records/debt_models.h"

#include <QColor>
#include <QCoro/QCoroQmlTask>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppLocalizations;
struct ThemeData;

// The month heading before a row: none when the row before it has the same year and month.
std::optional<QString> entryMonthHeading(const AppLocalizations& l10n, const Entry& row, const Entry* before);
// The meta line: date, who recorded it, auto-accepted, recorded after deletion, joined by " · ".
QString entryMetaLine(const AppLocalizations& l10n, const Entry& entry, const QString& name);

// What ChangeBanner.qml draws, for the page's and an entry's waiting request.
struct ChangeBannerItem {
    Q_GADGET
    QML_VALUE_TYPE(changeBannerItem)
    Q_PROPERTY(bool shown MEMBER shown FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
    Q_PROPERTY(QString first MEMBER first FINAL)
    Q_PROPERTY(QString second MEMBER second FINAL)
    Q_PROPERTY(QString button MEMBER button FINAL)
    Q_PROPERTY(QString buttonLabel MEMBER buttonLabel FINAL)
    Q_PROPERTY(bool theirTurn MEMBER theirTurn FINAL)
public:
    bool shown = false;
    QString glyph, first, second;
    QString button = QStringLiteral("none");  // "none", "cancel", "review"
    QString buttonLabel;
    bool theirTurn = false;
    bool operator==(const ChangeBannerItem&) const = default;
};
// The banner of the request (full on the page, compact in an entry); nothing without one.
ChangeBannerItem changeBannerItem(const AppLocalizations& l10n, const std::optional<ChangeRequest>& request,
                                  const QString& name, bool compact);

// One item of the entry menu.
struct EntryMenuRow {
    EntryMenuItem item;
    QString name;
    QString label;
    QString glyph;
    bool destructive = false;
    bool operator==(const EntryMenuRow&) const = default;
};
QString nameOf(EntryMenuItem item);
// The items of the entry menu, in its order.
QList<EntryMenuRow> entryMenuRows(const AppLocalizations& l10n, const Entry& entry);

// Everything a card draws, decided here.
struct EntryCardView {
    QString entryId;
    QString heading;  // empty: none
    bool firstHeading = false;
    QString sentence;
    QString meta;
    QString note;
    QString amount;
    QColor amountColor;
    QString discountLine;
    QString pillLabel;  // empty: none
    QColor pillBackground, pillForeground;
    bool amended = false;
    QColor background, border;
    int borderWidth = 1;
    QString flowGlyph;
    QColor flowBackground, flowForeground;
    QStringList thumbnails;
    QString rejectLine;
    QString waitingText;  // with can_withdraw
    bool canWithdraw = false, canReject = false, canConfirm = false;
    bool hasMenu = false;
    ChangeBannerItem changeBanner;  // compact
};
// What screen readers hear for a card: its visible texts in reading order, the meta line as shown (shaped).
QString entrySpokenName(const EntryCardView& v, const QString& shownMeta);
EntryCardView entryCardView(const AppLocalizations& l10n, const ThemeData& theme, const Debt& debt, const Entry& entry,
                            const Entry* before, bool highlighted);

class EntriesTimelineModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the detail screen")
    Q_PROPERTY(PagedListHandle* list READ list NOTIFY listChanged FINAL)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed FINAL)
public:
    enum Role {
        EntryIdRole = Qt::UserRole + 1,
        HeadingRole,
        FirstHeadingRole,
        SentenceRole,
        MetaRole,
        NoteRole,
        AmountRole,
        AmountColorRole,
        DiscountLineRole,
        PillLabelRole,
        PillBackgroundRole,
        PillForegroundRole,
        AmendedRole,
        BackgroundRole,
        BorderRole,
        BorderWidthRole,
        FlowGlyphRole,
        FlowBackgroundRole,
        FlowForegroundRole,
        ThumbnailsRole,
        AttachmentsRole,
        RejectLineRole,
        WaitingTextRole,
        CanWithdrawRole,
        CanRejectRole,
        CanConfirmRole,
        HasMenuRole,
        ChangeBannerRole,
        AccessibleNameRole,
        TimelineRole,  // this model: the card's commands
    };

    explicit EntriesTimelineModel(QObject* parent = nullptr);

    // The shown debt and the entry to highlight; the list starts once a container and a debt are there.
    void setDebt(const std::optional<Debt>& debt);
    void setHighlight(const QString& entryId);

    PagedListHandle* list() const { return list_; }
    QString emptyText() const;

    // The entry of that id in the loaded list, if still there.
    std::optional<Entry> entry(const QString& entryId) const;

    Q_INVOKABLE QCoro::QmlTask answer(const QString& entryId, bool reject);
    Q_INVOKABLE QCoro::QmlTask withdraw(const QString& entryId);
    Q_INVOKABLE QCoro::QmlTask openMenu(const QString& entryId);
    // The tile's change banner: open the waiting request, or cancel one's own.
    Q_INVOKABLE void openChange(const QString& entryId);
    Q_INVOKABLE QCoro::QmlTask cancelChange(const QString& entryId);
    // A photo link expired: fresh data for the debt.
    Q_INVOKABLE void refreshImages();

signals:
    void changed();
    void listChanged();

protected:
    void onContainerReady() override;

private:
    void start();
    QCoro::Task<void> menu(QString entryId);
    // Runs a menu item's effect for an entry still in the list.
    QCoro::Task<void> runItem(EntryMenuItem item, Entry entry);

    std::optional<Debt> debt_;
    QString highlight_;
    QString startedFor_;
    PagedListHandle* list_ = nullptr;
};
