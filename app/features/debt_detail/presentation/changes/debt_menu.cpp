/*
 * Turns a debt into menu rows, shows them in a sheet and runs the row the user picks. debtMenuRows
 * gives each item an icon, a label and a key built from its name; DebtMenuModel freezes those rows
 * for the sheet, and showDebtMenu maps the key the sheet returns back to its item. runDebtMenuItem
 * then carries the item out by opening another sheet, pushing a route or calling a port from the
 * app registry. Because the sheet is awaited, the context and the model are watched with weak
 * pointers and checked again afterwards.
 */
#include "app/features/debt_detail/presentation/changes/debt_menu.h"

#include "app/core/debts/qml/changes/change_sheet_models.h"
#include "app/core/debts/qml/changes/change_sheets.h"
#include "app/core/debts/qml/changes/change_widgets.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/widgets/feedback.h"
#include "app/features/debt_detail/application/debt_detail_ports.h"
#include "app/features/debt_detail/presentation/debt_sheets.h"
#include "app/features/debt_detail/presentation/record_entry_sheet.h"
#include "app/features/debt_detail/presentation/widgets/promise_card.h"

#include <QPointer>
#include <stdexcept>

namespace {
// Converts through UCS-4 because a code above U+FFFF does not fit one QChar: 0x1F600, for example,
// becomes a string of two units, D83D and DE00.
QString glyph(char32_t code) { return QString::fromUcs4(&code, 1); }

const QUrl kMenuSheet(QStringLiteral("qrc:/qt/qml/Kivora/DebtDetail/changes/DebtMenuSheet.qml"));

struct ItemLook {
    char32_t glyph;
    bool destructive;
};

// Icon and warning style of an item. The two deletions alone are destructive, and they share an
// icon, as do the two ways to edit. The switch has no default, so a compiler that checks enum
// switches can point out an item added without a look.
ItemLook lookOf(DebtMenuItem item) {
    switch (item) {
    case DebtMenuItem::forgive: return {Icon::HeartOutline, false};
    case DebtMenuItem::promise: return {Icon::CalendarClock, false};  // calendar-check, the promise quick action's
    case DebtMenuItem::removePromise: return {Icon::Cancel, false};   // the bar's Cancel debt
    case DebtMenuItem::editPending:
    case DebtMenuItem::requestEdit: return {Icon::PencilOutline, false};
    case DebtMenuItem::renameInvitee: return {Icon::AccountCircle, false};
    case DebtMenuItem::extendDueDate: return {Icon::CalendarClock, false};  // the header's due-date box
    case DebtMenuItem::reschedule: return {Icon::CalendarMonth, false};
    case DebtMenuItem::close: return {Icon::BookCheckOutline, false};
    case DebtMenuItem::photos: return {Icon::Image, false};
    case DebtMenuItem::requestDelete:
    case DebtMenuItem::deleteNotJoined: return {Icon::DeleteOutline, true};
    case DebtMenuItem::autoAccept: return {Icon::AccountCheckOutline, false};
    case DebtMenuItem::transfer: return {Icon::AccountArrowRightOutline, false};
    case DebtMenuItem::archive: return {Icon::ArchiveOutline, false};
    case DebtMenuItem::unarchive: return {Icon::ArchiveArrowUpOutline, false};
    case DebtMenuItem::requests: return {Icon::SwapHorizontalCircleOutline, false};
    case DebtMenuItem::statement: return {Icon::Pound, false};  // the info card's reference row
    }
    return {0, false};
}

// The promise item is the one whose wording depends on the debt: it offers a change when the debt
// already carries a promise made by this user, and a new promise otherwise, including when the
// existing promise is the other side's.
QString labelOf(const AppLocalizations& l10n, DebtMenuItem item, const Debt& debt) {
    switch (item) {
    case DebtMenuItem::forgive: return l10n.entriesTexts().forgiveTitle();
    case DebtMenuItem::promise:
        return debt.promise && debt.promise->byMe ? l10n.detailTexts().promiseChangeAction()
                                                  : l10n.detailTexts().promiseAction();
    case DebtMenuItem::removePromise: return l10n.entriesTexts().promiseRemoveAction();
    case DebtMenuItem::editPending: return l10n.detailTexts().moreEditDebt();
    case DebtMenuItem::renameInvitee: return l10n.detailTexts().renameInviteeAction();
    case DebtMenuItem::requestEdit: return l10n.detailTexts().moreRequestChange();
    case DebtMenuItem::extendDueDate: return l10n.detailTexts().moreExtendDueDate();
    case DebtMenuItem::reschedule: return l10n.wizardTexts().moreReschedule();
    case DebtMenuItem::close: return l10n.detailTexts().moreCloseAccount();
    case DebtMenuItem::photos: return l10n.detailTexts().morePhotos();
    case DebtMenuItem::requestDelete: return l10n.detailTexts().moreDeleteDebt();
    case DebtMenuItem::deleteNotJoined: return l10n.detailTexts().deleteNotJoinedAction();
    case DebtMenuItem::autoAccept: return l10n.detailTexts().autoAcceptMenu();
    case DebtMenuItem::transfer: return l10n.detailTexts().transferAction();
    case DebtMenuItem::archive: return l10n.detailTexts().archiveAction();
    case DebtMenuItem::unarchive: return l10n.detailTexts().unarchiveAction();
    case DebtMenuItem::requests: return l10n.detailTexts().moreRequests();
    case DebtMenuItem::statement: return l10n.detailTexts().moreStatement();
    }
    return {};
}

// Accepts a null context and passes the null on, so callers need one check for both a missing
// context and a missing container.
fw::ProviderContainer* containerOf(QObject* context) { return context ? containerFor(context) : nullptr; }

// Opens a page by its location. The extra travels with the push, so a page that works on a debt
// can be given the record itself; without a container the call does nothing.
void push(QObject* context, const QString& location, std::any extra = {}) {
    if (fw::ProviderContainer* c = containerOf(context))
        c->read(routerProvider)->router().push(location, std::move(extra));
}

// The invitation's own flows, through the ports the composition binds.
QCoro::Task<void> runInvitationFlow(QObject* context, Debt debt, bool rename) {
    fw::ProviderContainer* c = containerOf(context);
    if (!c) co_return;
    const auto registry = c->read(appRegistryProvider);
    const DebtMenuPorts& ports = registry->port<DebtMenuPorts>();
    // Picks one of two ports that share a signature, so both invitation items need one helper. The
    // debt is moved into the call, as it is not used here again.
    co_await (rename ? ports.renameInvitee : ports.deleteNotJoinedDebt)(context, std::move(debt));
}

// The transfers' moves of the debt, through the ports the composition binds.
QCoro::Task<void> moveDebt(QObject* context, Debt debt, Port<QCoro::Task<void>(QObject*, Debt)> DebtMenuPorts::*move) {
    fw::ProviderContainer* c = containerOf(context);
    if (!c) co_return;
    const auto registry = c->read(appRegistryProvider);
    // The move is a pointer to a member of DebtMenuPorts, so transfer, archive and unarchive
    // differ only in the argument their case passes in.
    co_await (registry->port<DebtMenuPorts>().*move)(context, std::move(debt));
}

// Unlike the helpers above, this one treats its port as optional: when no statement sheet is
// bound, choosing the item simply does nothing.
QCoro::Task<void> showStatement(QObject* context, QString debtId) {
    fw::ProviderContainer* c = containerOf(context);
    if (!c) co_return;
    const auto registry = c->read(appRegistryProvider);
    if (!registry) co_return;
    if (const auto& show = registry->port<DebtMenuPorts>().showStatementSheet) co_await show(context, debtId);
}
}  // namespace

// The names end up in the row keys, forgive giving "debt-menu-forgive", and showDebtMenu finds the
// chosen item by comparing those keys. Two items must therefore not share a name, and a new item
// needs its own case here, or its key would be the bare prefix.
QString nameOf(DebtMenuItem item) {
    switch (item) {
    case DebtMenuItem::editPending: return QStringLiteral("editPending");
    case DebtMenuItem::requestEdit: return QStringLiteral("requestEdit");
    case DebtMenuItem::extendDueDate: return QStringLiteral("extendDueDate");
    case DebtMenuItem::reschedule: return QStringLiteral("reschedule");
    case DebtMenuItem::close: return QStringLiteral("close");
    case DebtMenuItem::photos: return QStringLiteral("photos");
    case DebtMenuItem::requestDelete: return QStringLiteral("requestDelete");
    case DebtMenuItem::requests: return QStringLiteral("requests");
    case DebtMenuItem::statement: return QStringLiteral("statement");
    case DebtMenuItem::promise: return QStringLiteral("promise");
    case DebtMenuItem::removePromise: return QStringLiteral("removePromise");
    case DebtMenuItem::renameInvitee: return QStringLiteral("renameInvitee");
    case DebtMenuItem::deleteNotJoined: return QStringLiteral("deleteNotJoined");
    case DebtMenuItem::autoAccept: return QStringLiteral("autoAccept");
    case DebtMenuItem::forgive: return QStringLiteral("forgive");
    case DebtMenuItem::transfer: return QStringLiteral("transfer");
    case DebtMenuItem::archive: return QStringLiteral("archive");
    case DebtMenuItem::unarchive: return QStringLiteral("unarchive");
    }
    return {};
}

// Builds one row per item and keeps the order in which debtMenuItems returns them, so which
// commands appear, and where, is decided there and not here.
QList<DebtMenuRow> debtMenuRows(const AppLocalizations& l10n, const Debt& debt) {
    QList<DebtMenuRow> rows;
    for (DebtMenuItem item : debtMenuItems(debt)) {
        const ItemLook look = lookOf(item);
        DebtMenuRow row{item,
                        QStringLiteral("debt-menu-") + nameOf(item),
                        labelOf(l10n, item, debt),
                        glyph(look.glyph),
                        QString(),
                        look.destructive};
        // Only this user's own setting counts: a debt where auto-accept is absent, or present
        // without being mine, reads as off. Other rows keep an empty value.
        if (item == DebtMenuItem::autoAccept)
            row.value = debt.autoAccept && debt.autoAccept->mine ? l10n.detailTexts().autoAcceptStateOn()
                                                                 : l10n.detailTexts().autoAcceptStateOff();
        rows.append(row);
    }
    return rows;
}

// Missing permissions count as having no blocked reason. So a pending request with no permissions
// gives true, a pending request with a blocked reason gives false, and without a pending request
// the answer is false whatever the permissions say.
bool debtMenuShowsOneAtATime(const Debt& debt) {
    return debt.pendingChangeRequest && (!debt.permissions || !debt.permissions->changeBlockedReason);
}

// Copies what it needs out of the debt and the catalog, so neither has to outlive the constructor.
// The action list is a child of the model and dies with it; each action takes its row's key as id,
// which is what showDebtMenu later compares.
DebtMenuModel::DebtMenuModel(const AppLocalizations& l10n, const Debt& debt, QObject* parent)
    : L10nViewModel(parent),
      title_(debt.title),
      rows_(debtMenuRows(l10n, debt)),
      note_(debtMenuShowsOneAtATime(debt) ? l10n.detailTexts().crOneAtATime() : QString()),
      actions_(new ActionList(this)) {
    QList<UiAction> actions;
    for (const DebtMenuRow& r : rows_)
        actions.append({r.key, r.label, r.glyph, QString(), true, r.destructive, r.value});
    actions_->setActions(std::move(actions));
}

// The debt is taken by value because it has to survive the wait for the sheet and then the wait
// for the chosen item's effect.
QCoro::Task<void> showDebtMenu(QObject* context, Debt debt) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    // Computed once: a change of the debt while the sheet is open does not change what it lists.
    auto* model = new DebtMenuModel(*l10n, debt, context);
    // The model is a child of the context, so it can be deleted along with the context while the
    // sheet is open; the raw pointer must not be used after the wait.
    QPointer<DebtMenuModel> guard = model;
    const auto chosen =
        co_await showAppSheet<QString>(context, kMenuSheet, {{QStringLiteral("model"), QVariant::fromValue(model)}});
    // The rows are copied out before the model is scheduled for deletion, since they are still
    // needed to turn the key into an item. If the model is already gone the list is empty and
    // nothing runs.
    const QList<DebtMenuRow> rows = guard ? guard->menuRows() : QList<DebtMenuRow>();
    if (guard) guard->deleteLater();
    if (!chosen || !alive) co_return;
    for (const DebtMenuRow& r : rows)
        if (r.key == *chosen) co_await runDebtMenuItem(alive, r.item, debt);
}

// Sheets and ports are awaited, so the task lasts until their flow ends; the cases that push a
// route return at once, without waiting for the page to close. A null context does nothing.
QCoro::Task<void> runDebtMenuItem(QObject* context, DebtMenuItem item, Debt debt) {
    if (!context) co_return;
    switch (item) {
    case DebtMenuItem::forgive: {
        // Forgiving has no sheet of its own: it is the record-entry sheet for a payment with the
        // forgive option switched on.
        EntrySheetOptions options;
        options.forgive = true;
        co_await showRecordEntrySheet(context, debt, EntryKind::payment, options);
        break;
    }
    case DebtMenuItem::promise: co_await showPromiseSheet(context, debt); break;
    case DebtMenuItem::removePromise: co_await removePromise(context, debt); break;
    // The debt goes along with the route, as it does for reschedule below, so the page has a
    // record besides the id in its location.
    case DebtMenuItem::editPending: push(context, Routes::editDebt(debt.id), debt); break;
    case DebtMenuItem::renameInvitee: co_await runInvitationFlow(context, debt, true); break;
    case DebtMenuItem::requestEdit: co_await requestDebtEdit(context, debt); break;
    case DebtMenuItem::extendDueDate: co_await requestExtension(context, debt); break;
    case DebtMenuItem::reschedule: push(context, Routes::reschedule(debt.id), debt); break;
    case DebtMenuItem::close: co_await requestClose(context, debt); break;
    case DebtMenuItem::photos: co_await requestPhotoChange(context, debt); break;
    case DebtMenuItem::requestDelete: co_await requestDelete(context, debt); break;
    case DebtMenuItem::deleteNotJoined: co_await runInvitationFlow(context, debt, false); break;
    case DebtMenuItem::autoAccept: co_await toggleAutoAccept(context, debt); break;
    case DebtMenuItem::transfer: co_await moveDebt(context, debt, &DebtMenuPorts::transferDebt); break;
    case DebtMenuItem::archive: co_await moveDebt(context, debt, &DebtMenuPorts::archiveDebt); break;
    case DebtMenuItem::unarchive: co_await moveDebt(context, debt, &DebtMenuPorts::unarchiveDebt); break;
    case DebtMenuItem::requests: push(context, QStringLiteral("/requests")); break;
    case DebtMenuItem::statement: co_await showStatement(context, debt.id); break;
    }
}
