/*
 * Connects the features to one another through tables of functions. composeAppRegistry fills one
 * AppRegistry: the features register themselves, then port structs are bound to functions from
 * other features, so a screen calls a port and the call lands in the feature that does the work.
 * rootScopeOverrides turns the registry and the boot's result into the provider overrides of a
 * root container. The functions stored here capture no container; those that need one get a
 * container, ref or QObject context with each call. The refusal presenter and the background
 * dashboard hook are set outside the registry, as a side effect of composing.
 */
#include "app/composition/app_composition.h"

#include "app/core/data/widget_dashboard.h"
#include "app/core/debts/application/debt_actions.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/application/receive_by_qr_ports.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/debts/qml/debt_feedback.h"
#include "app/core/debts/qml/widgets/debt_list_card.h"
#include "app/core/outbox/application/outbox_background.h"
#include "app/core/platform/desktop_tray.h"
#include "app/core/registry/app_registry.h"
#include "app/core/registry/background_work.h"
#include "app/core/registry/shell_sources.h"
#include "app/core/startup/app_boot.h"
#include "app/core/utils/safe_file_name.h"
#include "app/core/widgets/amount_field.h"
#include "app/core/widgets/feedback.h"
#include "app/core/widgets/refusal_presenter.h"
#include "app/core/widgets/username_field.h"
#include "app/features/account_type/application/account_type_registration.h"
#include "app/features/app_config/application/app_config_registration.h"
#include "app/features/app_config/application/app_config_state.h"
#include "app/features/auth/application/auth_ports.h"
#include "app/features/auth/application/auth_registration.h"
#include "app/features/change_requests/application/change_requests_ports.h"
#include "app/features/change_requests/application/change_requests_providers.h"
#include "app/features/change_requests/application/change_requests_registration.h"
#include "app/features/debt_detail/application/debt_detail_ports.h"
#include "app/features/debt_detail/application/debt_detail_providers.h"
#include "app/features/debt_detail/application/debt_detail_registration.h"
#include "app/features/debt_detail/presentation/debt_sheets.h"
#include "app/features/debt_detail/presentation/payment_qr/receive_by_qr_sheet.h"
#include "app/features/debt_detail/presentation/record_entry_sheet.h"
#include "app/features/debt_wizard/application/debt_wizard_ports.h"
#include "app/features/debt_wizard/application/debt_wizard_registration.h"
#include "app/features/debt_wizard/presentation/friend_picker.h"
#include "app/features/debts/application/debts_registration.h"
#include "app/features/debts/application/widget_dashboard_of.h"
#include "app/features/friends/application/friends_registration.h"
#include "app/features/friends/presentation/relationship_button.h"
#include "app/features/growth/application/growth_registration.h"
#include "app/features/growth/application/pending_invite.h"
#include "app/features/growth/domain/growth_models.h"
#include "app/features/home/application/home_registration.h"
#include "app/features/home/presentation/home_ports.h"
#include "app/features/home_widgets/application/home_widgets_registration.h"
#include "app/features/invitations/application/invitation_actions.h"
#include "app/features/invitations/application/invitation_claim.h"
#include "app/features/invitations/application/invitations_ports.h"
#include "app/features/invitations/application/invitations_registration.h"
#include "app/features/invitations/application/invite_probe.h"
#include "app/features/invitations/application/pending_invitation.h"
#include "app/features/invitations/data/invitations_repository.h"
#include "app/features/invitations/presentation/invite_sheets.h"
#include "app/features/notifications/application/notifications_ports.h"
#include "app/features/notifications/application/notifications_registration.h"
#include "app/features/outbox/application/outbox_registration.h"
#include "app/features/profile/application/profile_ports.h"
#include "app/features/profile/application/profile_registration.h"
#include "app/features/qr/application/qr_ports.h"
#include "app/features/qr/application/qr_registration.h"
#include "app/features/receipts/application/pdf_actions.h"
#include "app/features/receipts/application/receipt_sheets.h"
#include "app/features/receipts/application/receipts_registration.h"
#include "app/features/reports/application/reports_ports.h"
#include "app/features/reports/application/reports_registration.h"
#include "app/features/reports/presentation/people_picker.h"
#include "app/features/security/application/app_lock.h"
#include "app/features/security/application/security_registration.h"
#include "app/features/settings/presentation/settings_sheets_model.h"
#include "app/features/shop/application/shop_ports.h"
#include "app/features/shop/application/shop_providers.h"
#include "app/features/shop/application/shop_registration.h"
#include "app/features/transfers/application/transfers_registration.h"
#include "app/features/transfers/presentation/transfer_actions.h"
#include "app/features/transfers/presentation/transfer_ports.h"
#include "framework/async/detach.h"
#include "framework/platform/file_share.h"
#include "framework/ui/keyboard_return.h"

void registerCore(AppRegistry& registry) {
    registry.addService(LongLivedService::desktopTray, "desktop tray", desktopTrayProvider.notifier());
}

// The records a notification link opens, from the features that own them.
static void registerLinkTargets(AppRegistry& registry) {
    LinkTargetReads& reads = registry.linkTargets();
    using Held = LinkTargetReads::Held;
    reads.friendSummary = [](fw::ProviderContainer& c, Held& held, qint64 id) {
        return heldValue<FriendSummary>(c, held, friendSummaryProvider(id));
    };
    reads.debt = [](fw::ProviderContainer& c, Held& held, QString id) {
        return heldValue<Debt>(c, held, debtDetailProvider(id));
    };
    reads.changeRequest = [](fw::ProviderContainer& c, Held& held, QString id) {
        return heldValue<ChangeRequest>(c, held, changeRequestDetailProvider(id));
    };
    reads.transfer = [](fw::ProviderContainer& c, Held& held, QString id) {
        return heldValue<DebtTransfer>(c, held, debtTransferProvider(id));
    };
    // The two optionals separate two kinds of absence. An empty outer value means that the app
    // config holds no value at the moment, so the caller may try again later; a filled outer value
    // passes on the config's own link, which may itself be empty. Every document name but "terms"
    // gets the privacy link.
    reads.legalLink = [](fw::ProviderContainer& c, QString document) -> std::optional<std::optional<QString>> {
        const auto config = c.read(appConfigStateProvider).valueOrNull();
        if (!config) return std::nullopt;
        return document == QLatin1String("terms") ? config->legal.termsUrl : config->legal.privacyUrl;
    };
}

// The commands and sheets that features reach across features.
namespace {
// True means that the charge was queued in the outbox, not that it succeeded: false is the answer
// for any other outcome that record returns, and a failure arrives as an exception. The direction
// is fixed to iGave, so this is no way to record something received.
QCoro::Task<bool> addCharge(fw::ProviderContainer& c, Debt debt, Money amount, QDate date, QString note) {
    NewEntry entry;
    entry.kind = EntryKind::charge;
    entry.amount = amount;
    entry.occurredAt = date;
    entry.direction = ChargeDirection::iGave;
    entry.note = std::move(note);
    // The local keeps the actions alive in the coroutine frame until record ends. The container is
    // used only before the first suspension.
    auto actions = c.read(debtActionsProvider);
    const Outboxed out = co_await actions->record(std::move(debt), std::move(entry));
    co_return std::holds_alternative<Queued>(out);
}
// The counterpart of addCharge for the other direction: it opens the entry sheet with iReceived
// chosen and no amount filled in. The sheet's answer is dropped, so the caller learns only that it
// has ended.
QCoro::Task<void> recordReceived(QObject* context, Debt debt) {
    EntrySheetOptions options;
    options.direction = ChargeDirection::iReceived;
    co_await showRecordEntrySheet(context, std::move(debt), EntryKind::charge, options);
}
QCoro::Task<void> printPdf(fw::ProviderContainer& c, QByteArray pdf, QString name) {
    auto output = c.read(pdfOutputProvider);
    // Created before the print starts, and given back by explicit calls on both ways out. A new
    // early return in this function would need its own giveBack.
    const fw::KeyboardReturn keyboard;
    try {
        co_await output->print(std::move(pdf), std::move(name));
    } catch (...) {
        keyboard.giveBack();
        // A bare throw passes on the original exception with its type intact, so callers can still
        // tell the failures apart.
        throw;
    }
    keyboard.giveBack();
}
// The receipts' PDF share: the bytes to the system share under the file's name.
QCoro::Task<void> sharePdf(QObject* context, QByteArray pdf, QString name) {
    fw::ProviderContainer* c = containerFor(context);
    // A context without a container ends the share quietly. The task completes as usual, so the
    // caller can't tell this from a finished share.
    if (!c) co_return;
    co_await c->read(fw::fileShareProvider)
        ->share(std::move(pdf), safeFileName(name), QStringLiteral("application/pdf"));
}
// Names are matched exactly and with case: "salaryDay" opens its sheet, while "salaryday"
// completes at once with no sheet and no error. A new sheet needs a branch here as well as a
// caller that sends its name.
QCoro::Task<void> showSettingsSheet(QString sheet) {
    if (sheet == QLatin1String("theme")) co_await showThemeSheet();
    else if (sheet == QLatin1String("currency")) co_await showCurrencySheet();
    else if (sheet == QLatin1String("salaryDay")) co_await showSalaryDaySheet();
    else if (sheet == QLatin1String("numerals")) co_await showNumeralsSheet();
}
// Bound to both the profile's and the home's port, so the two places switch the mode along the
// same path. An exception from setShopMode reaches whoever awaits the task.
QCoro::Task<void> switchShopMode(fw::ProviderContainer& c, bool on) {
    auto actions = c.read(shopActionsProvider);
    co_await actions->setShopMode(on);
}
// Each holds the facade across its call.
InvitationCommandPorts invitationCommands() {
    InvitationCommandPorts p;
    // These lambdas are coroutines and must stay free of captures: captures live in the closure
    // object, not in the coroutine frame, and could be gone when the coroutine resumes. What a
    // call needs comes in as a parameter by value, which the frame keeps; only the container is a
    // reference.
    p.claim = [](fw::ProviderContainer& c, QString code,
                 InviteClaimMethod method) -> QCoro::Task<ApiResponse<InviteClaim>> {
        co_return co_await claimInvitation(c, std::move(code), method);
    };
    p.renew = [](fw::ProviderContainer& c, Debt d) -> QCoro::Task<Debt> {
        auto a = c.read(debtActionsProvider);
        co_return co_await a->renewInvitation(std::move(d));
    };
    // Link and rejectClaim answer with the whole ApiResponse, so the server's message stays
    // available to the caller; renew, rename and deleteNotJoined give the bare debt.
    p.link = [](fw::ProviderContainer& c, Debt d, qint64 friendId) -> QCoro::Task<ApiResponse<Debt>> {
        auto a = c.read(debtActionsProvider);
        co_return co_await a->linkInvitation(std::move(d), friendId);
    };
    p.rejectClaim = [](fw::ProviderContainer& c, Debt d) -> QCoro::Task<ApiResponse<Debt>> {
        auto a = c.read(debtActionsProvider);
        co_return co_await a->rejectInvitationClaim(std::move(d));
    };
    p.rename = [](fw::ProviderContainer& c, Debt d, QString label) -> QCoro::Task<Debt> {
        auto a = c.read(debtActionsProvider);
        co_return co_await a->renameInvitation(std::move(d), std::move(label));
    };
    p.deleteNotJoined = [](fw::ProviderContainer& c, Debt d) -> QCoro::Task<Debt> {
        auto a = c.read(debtActionsProvider);
        co_return co_await a->deleteNotJoined(std::move(d));
    };
    return p;
}
}  // namespace

WelcomeInvitationPorts welcomeInvitationPorts() {
    WelcomeInvitationPorts p;
    // The functions that take a Ref watch, so the provider that calls them follows later changes;
    // those that take a container read once, for a command. Keep that split when adding a port.
    p.pendingCode = [](fw::Ref& ref) -> std::optional<QString> {
        const auto pending = ref.watch(pendingInvitationProvider);
        if (!pending) return std::nullopt;
        return pending->code;
    };
    p.inviterPreview = [](fw::Ref& ref, QString code) { return ref.watch(inviterPreviewProvider(code)); };
    p.forgetInvitation = [](fw::ProviderContainer& c, QString code) {
        auto pending = c.read(pendingInvitationProvider.notifier());
        const auto current = pending->state();
        // Clears only if the stored invitation is still the one the caller means. If the screen
        // showed code A and a link has since stored code B, forgetting A leaves B in place. The
        // clearing is detached, so this returns without waiting for it to end.
        if (current && current->code == code) fw::detach(pending->clear(), "[kivora.welcome] forget the invitation");
    };
    p.probeInvite = [](fw::ProviderContainer& c) -> QCoro::Task<bool> {
        auto probe = c.read(inviteProbeProvider);
        co_return co_await probe->run();
    };
    // False stands for claimNow, the choice that the QR port below leaves to its caller.
    p.showInviteCodeSheet = [](QObject* context) { return showInviteCodeSheet(context, false); };
    p.showPasteInviteSheet = [](QObject* context) { return showPasteInviteSheet(context); };
    return p;
}

// The home widgets read the dashboard and the app lock through core providers the root scope binds here.
static void bindHomeWidgetSources(AppRegistry& registry) {
    // The callback builds its overrides when the root scope asks for them, and makes no use of the
    // boot result it is given.
    registry.addRootOverrides([](const AppBoot&) {
        return std::vector<fw::Override>{
            widgetDashboardProvider.overrideWith([](fw::Ref& ref) -> std::optional<WidgetDashboard> {
                const auto dashboard = ref.watch(dashboardProvider).valueOrNull();
                // A dashboard without a value, such as one still loading, becomes an empty
                // optional here, so the widgets' side needs no knowledge of the async state.
                if (!dashboard) return std::nullopt;
                return widgetDashboardOf(*dashboard);
            }),
            widgetLockProvider.overrideWith([](fw::Ref& ref) {
                const AppLockState lock = ref.watch(appLockProvider);
                // Both flags are passed on, so a reader can tell a lock whose state isn't ready
                // yet from one that is switched off.
                return WidgetLockState{lock.ready, lock.enabled};
            }),
        };
    });
    // The way to the same dashboard without a provider container: the caller brings the API client
    // and a repository is made for this one call. The repository is a local of the coroutine, so
    // it lives until the answer is there. Both ways end in widgetDashboardOf, which keeps their
    // results in the same form.
    backgroundWork().widgetDashboard = [](std::shared_ptr<ApiClient> api) -> QCoro::Task<WidgetDashboard> {
        DebtsRepository repo(std::move(api));
        co_return widgetDashboardOf(co_await repo.dashboard());
    };
}

namespace {

QCoro::Task<QList<Debt>> activeDebtsWith(fw::ProviderContainer& container, qint64 userId, fw::CancelToken token) {
    auto repository = container.read(debtsRepositoryProvider);
    // For user 42 the filters are friend = ["42"] and status = ["active"]; the id is sent as text.
    const ListQuery query(QString(), std::nullopt,
                          {{QStringLiteral("friend"), {QString::number(userId)}},
                           {QStringLiteral("status"), {QStringLiteral("active")}}});
    // Only one page is requested and its rows are returned as they come, so a person with more
    // active debts than one page holds gets a shortened list.
    const auto page = co_await repository->debts(1, query, std::move(token), 50);
    co_return page.data;
}

QCoro::Task<bool> recordEntryWith(QObject* context, Debt debt, bool charge, std::optional<bool> iReceived,
                                  Money amount) {
    EntrySheetOptions options;
    // Three cases: true selects iReceived, false selects iGave, and no value leaves the direction
    // that EntrySheetOptions starts with. The charge flag is separate: charge false with no
    // direction opens a payment sheet with only the amount filled in.
    if (iReceived) options.direction = *iReceived ? ChargeDirection::iReceived : ChargeDirection::iGave;
    options.initialAmount = amount;
    co_return co_await showRecordEntrySheet(context, std::move(debt), charge ? EntryKind::charge : EntryKind::payment,
                                            options);
}

// Hands a relationship button's answers to a callback for as long as its owner lives.
class RelationshipFollower : public QObject, public RelationshipHost {
public:
    // The owner becomes the QObject parent, so the follower is deleted with it and needs no other
    // cleanup. Whatever the callback captures must therefore live at least as long as the owner.
    RelationshipFollower(QObject* owner, std::function<void(const UserProfile&)> changed)
        : QObject(owner), changed_(std::move(changed)) {}
    void relationshipChanged(const UserProfile& profile) override { changed_(profile); }
    // A block goes to the same callback as any other change; the receiver has to tell them apart
    // by the profile.
    void personBlocked(const UserProfile& profile) override { changed_(profile); }

private:
    std::function<void(const UserProfile&)> changed_;
};

QrPorts qrPorts() {
    QrPorts qr;
    qr.showInviteCodeSheet = [](QObject* context, bool claimNow) { return showInviteCodeSheet(context, claimNow); };
    qr.activeDebtsWith = &activeDebtsWith;
    qr.debtRow = [](const AppLocalizations& l10n, const Debt& debt) { return debtRowData(l10n, debt, EntryRole); };
    qr.recordEntry = &recordEntryWith;
    qr.followRelationship = [](QObject* button, QObject* owner, std::function<void(const UserProfile&)> changed) {
        // An object of another type is ignored without a message, and the callback is then never
        // called.
        if (auto* model = qobject_cast<RelationshipButtonModel*>(button)) {
            // Not a leak: the owner deletes it as its child. Each call creates another follower,
            // which stays until the owner goes.
            auto* follower = new RelationshipFollower(owner, std::move(changed));
            // One object fills both arguments, being a RelationshipHost and a QObject at once.
            model->setHost(follower, follower);
        }
    };
    return qr;
}

// Reports the current debt once and then each change, with an empty optional whenever there is no
// debt value. The caller owns the returned subscription.
fw::Subscription watchDebt(fw::ProviderContainer& c, QString id, std::function<void(std::optional<Debt>)> onDebt) {
    auto subscription = c.listen(debtDetailProvider(id), [onDebt](const auto&, const fw::AsyncValue<Debt>& next) {
        onDebt(next.valueOrNull());
    });
    // This first report comes after listening has begun, so no change can slip in between. It also
    // runs before the function returns, so the callback must not count on the caller having the
    // subscription yet.
    onDebt(c.read(debtDetailProvider(id)).valueOrNull());
    return subscription;
}

QCoro::Task<void> rememberReferrerInviter(fw::ProviderContainer& c, std::optional<QString> referrer) {
    const auto username = inviteUsernameFromReferrer(referrer);
    auto pending = c.read(pendingInviteProvider.notifier());
    // The first inviter wins: with "a" already pending, a referrer that names "b" changes nothing.
    // A referrer without a username is ignored too.
    if (username && !pending->state()) co_await pending->remember(*username);
}

}  // namespace

// Small port structs are filled here and moved into the registry, so a struct must be complete
// before its bind call; the local is not to be used afterwards.
static void registerPorts(AppRegistry& registry) {
    CustomerDebtPorts customer;
    customer.addCharge = &addCharge;
    customer.recordReceived = &recordReceived;
    customer.validateAmount = [](const AppLocalizations& l10n, const QString& text, Currency currency) {
        return amountValidationMessage(l10n, text, currency);
    };
    customer.watchDebt = &watchDebt;
    registry.bind(std::move(customer));
    PosterOutputPorts poster;
    poster.printPdf = &printPdf;
    poster.sharePdf = &sharePdf;
    poster.presentDebtError = &presentDebtError;
    registry.bind(std::move(poster));
    ReportPrintPorts reports;
    reports.printPdf = &printPdf;
    registry.bind(std::move(reports));

    // Captures nothing, so the profile and the push port can each hold a copy. It looks at enabled
    // alone, without asking whether the lock state is ready.
    const auto appLockOn = [](fw::Ref& ref) { return ref.watch(appLockProvider).enabled; };
    ProfileSettingsPorts profile;
    profile.showSettingsSheet = &showSettingsSheet;
    profile.setShopMode = &switchShopMode;
    profile.appLockOn = appLockOn;
    registry.bind(std::move(profile));
    PushLockPorts push;
    push.appLockOn = appLockOn;
    registry.bind(std::move(push));
    ShopModePorts home;
    home.setShopMode = &switchShopMode;
    registry.bind(std::move(home));

    DebtMenuPorts menu;
    menu.renameInvitee = [](QObject* context, Debt debt) { return renameInvitee(context, std::move(debt)); };
    menu.deleteNotJoinedDebt = [](QObject* context, Debt debt) {
        return deleteNotJoinedDebt(context, std::move(debt));
    };
    menu.transferDebt = [](QObject* context, Debt debt) { return startDebtTransfer(context, std::move(debt)); };
    menu.archiveDebt = [](QObject* context, Debt debt) { return archiveDebt(context, std::move(debt)); };
    menu.unarchiveDebt = [](QObject* context, Debt debt) { return unarchiveDebt(context, std::move(debt)); };
    menu.showStatementSheet = [](QObject* context, QString debtId) {
        return showStatementSheet(context, std::move(debtId));
    };
    registry.bind(std::move(menu));
    RejectReasonPorts reject;
    reject.askRejectReason = [](QObject* context, QString title, QString body) {
        return askRejectReason(context, std::move(title), std::move(body));
    };
    registry.bind(std::move(reject));
    // This form of bind gives access to the port inside the registry, which suits ports that need
    // a single function set.
    registry.bind<ReceiveByQrPorts>().receiveByQr = &openReceiveByQrSheet;
    registry.bind<PeoplePickerPorts>().pickReportPeople = &pickReportPeople;

    registry.bind(invitationCommands());
    InviteSharePorts share;
    share.shareRightAfterCreate = [](QObject* context, Debt debt) {
        // The port returns nothing and the share runs detached, so the code that created the debt
        // goes on without waiting for the share to end.
        fw::detach(shareRightAfterCreate(context, std::move(debt)), "[kivora.invitations] invitation share");
    };
    registry.bind(std::move(share));
    registry.bind<ReferrerPorts>().rememberReferrerInviter = &rememberReferrerInviter;
    registry.bind<FriendPickerPorts>().pickFriend = &pickFriendInSheet;
    registry.bind<PendingInvitePorts>().pendingInviteStore = &pendingInviteStoreOf;
    registry.bind(welcomeInvitationPorts());
    registry.bind(qrPorts());
}

// Each call builds a new registry, and an AppRootScope makes one of its own, so the presenter and
// the background hook are set again with every new root. The result points to const: registration
// has to be finished before the return.
std::shared_ptr<const AppRegistry> composeAppRegistry() {
    auto registry = std::make_shared<AppRegistry>();
    registerCore(*registry);
    registerAppConfig(*registry);
    registerAuth(*registry);
    registerNotifications(*registry);
    registerInvitations(*registry);
    registerGrowth(*registry);
    registerOutbox(*registry);
    registerHomeWidgets(*registry);
    registerFriends(*registry);
    registerSecurity(*registry);
    registerAccountType(*registry);
    registerDebts(*registry);
    registerHome(*registry);
    registerDebtDetail(*registry);
    registerDebtWizard(*registry);
    registerChangeRequests(*registry);
    registerTransfers(*registry);
    registerReceipts(*registry);
    // The receipts explain refused downloads as the debt screens do.
    setRefusalPresenter(
        [](QObject* context, ApiException error) { return presentDebtError(context, std::move(error)); });
    registerLinkTargets(*registry);
    registerProfile(*registry);
    registerReports(*registry);
    registerShop(*registry);
    registerQr(*registry);
    registerPorts(*registry);
    bindHomeWidgetSources(*registry);
    return registry;
}

BootDeps composedBootDeps() {
    BootDeps deps = BootDeps::system();
    // Replaces just this one entry of the system's defaults. It is a factory, so each call of it
    // gives a separate OutboxBackground.
    deps.openBackground = [] { return std::make_shared<OutboxBackground>(); };
    return deps;
}

// The order is the boot's overrides, then the features', then the registry: two from the boot and
// three from features make six, with the registry last.
std::vector<fw::Override> rootScopeOverrides(const AppBoot& boot, std::shared_ptr<const AppRegistry> registry) {
    std::vector<fw::Override> out = boot.overrides();
    // Has to come before the registry pointer is moved from below; after that move the pointer is
    // null.
    auto features = registry->rootOverrides(boot);
    out.insert(out.end(), std::make_move_iterator(features.begin()), std::make_move_iterator(features.end()));
    out.push_back(appRegistryProvider.overrideWithValue(std::move(registry)));
    return out;
}
