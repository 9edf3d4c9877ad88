/*
 * Builds the profile's sections from the signed-in user and the settings, and carries out what a
 * tap or a switch asks for. profileSections is the builder; sectionList feeds it freshly read
 * provider values plus pending_, and row() searches the result, so activate and toggle act on a
 * row as it stands at that moment. Switch rows go to toggle, the rest to runActivate, which
 * navigates by route or picks a sheet or action by row key. Those keys are written both in the
 * builder and in the handlers and have to change together.
 */
#include "app/features/profile/presentation/profile_screen.h"

#include "app/core/config/env.h"
#include "app/core/config/remote_config.h"
#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_invitations_texts.h"
#include "app/core/l10n/generated/l10n_notifications_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/l10n/language_sheet.h"
#include "app/core/l10n/separators.h"
#include "app/core/l10n/settings_labels.h"
#include "app/core/registry/app_registry.h"
#include "app/core/registry/shell_sources.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/session/confirm_sign_out.h"
#include "app/core/session/profile_repository.h"
#include "app/core/session/session.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/links.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"
#include "app/features/profile/application/profile_ports.h"
#include "app/features/profile/application/profile_providers.h"
#include "app/features/profile/presentation/help_screen.h"
#include "framework/async/settle.h"

#include <stdexcept>

namespace {
const QmlFile kProviderSheet("Profile", "ProviderSheet.qml");
// Each of these wire keys has three uses: the route field of its switch row, the key in pending_,
// and the field name in the update body.
const QString kByEmail = QStringLiteral("discoverable_by_email");
const QString kByPhone = QStringLiteral("discoverable_by_phone");

// Code 0 means no symbol: the account type and plan rows pass it and get an empty string.
QString glyph(char32_t code) { return code ? Icon::text(code) : QString(); }

// An already finished task for calls with nothing to do, so that the invokable methods return a
// QmlTask on those paths too.
QCoro::Task<void> nothing() { co_return; }

ProfileRow routeRow(const char* key, char32_t g, QString title, QString route, QString hint = {}, QString value = {}) {
    ProfileRow r;
    r.key = QString::fromLatin1(key);
    r.glyph = glyph(g);
    r.title = std::move(title);
    r.hint = std::move(hint);
    r.value = std::move(value);
    r.kind = ProfileRowKind::Route;
    r.route = std::move(route);
    return r;
}

ProfileRow kindRow(const char* key, ProfileRowKind::Value kind, char32_t g, QString title, QString hint = {},
                   QString value = {}) {
    // The route stays empty and the kind set by routeRow is replaced. runActivate pushes a route
    // only for the Route kind, so the empty one is not navigated to.
    ProfileRow r = routeRow(key, g, std::move(title), {}, std::move(hint), std::move(value));
    r.kind = kind;
    return r;
}
}  // namespace

std::optional<QString> legalLink(const std::optional<AppConfig>& config, const QString& document) {
    // Until a config is loaded, the page from Env stands in. Afterwards the config alone decides,
    // and a URL missing there means no link, with no return to the Env page. Any document name
    // other than "terms" gets the privacy URL.
    if (!config) return Env::webPage(document);
    return document == QLatin1String("terms") ? config->legal.termsUrl : config->legal.privacyUrl;
}

QString contactText(const AppLocalizations& l10n, const std::optional<QString>& address, bool verified) {
    // An empty address counts as not added, and the verified flag is then ignored.
    if (!address || address->isEmpty()) return l10n.profileTexts().statusNotAdded();
    // The address is isolated as left-to-right text, so that in a right-to-left language its
    // characters keep their order and do not mix with the separator and the status.
    return isolateLtr(*address) + partSeparator() +
           (verified ? l10n.profileTexts().statusVerified() : l10n.profileTexts().statusNotVerified());
}

QList<ProfileSection> profileSections(const AppLocalizations& l10n, const ProfileSources& s,
                                      const std::function<QString(const QString&)>& shape) {
    // The order of the appends below is the order of the returned sections and rows. The two
    // numbers built here, the salary day and the unread count, go through shape, which leaves the
    // form of their digits to the caller.
    const User& u = s.user;
    QList<ProfileSection> out;

    ProfileSection account{QStringLiteral("account"), l10n.profileTexts().sectionAccount(), {}};
    account.rows.append(routeRow("profile-edit-row", Icon::AccountEdit, l10n.frameTexts().editProfile(),
                                 QStringLiteral("/profile/edit")));
    account.rows.append(kindRow("account-type", ProfileRowKind::AccountType, 0, {}));
    account.rows.append(routeRow("profile-email", Icon::EmailOutline, l10n.accountsTexts().fieldEmail(),
                                 QStringLiteral("/profile/email"), contactText(l10n, u.email, u.emailVerified)));
    account.rows.append(routeRow("profile-phone", Icon::Cellphone, l10n.frameTexts().fieldPhone(),
                                 QStringLiteral("/profile/phone"), contactText(l10n, u.phone, u.phoneVerified)));
    account.rows.append(
        routeRow("profile-password", Icon::FormTextboxPassword,
                 u.hasPassword ? l10n.profileTexts().changePassword() : l10n.profileTexts().setPassword(),
                 QStringLiteral("/profile/password")));
    account.rows.append(
        kindRow("profile-google", ProfileRowKind::Sheet, Icon::Google, l10n.profileTexts().googleRow(), {},
                u.hasGoogle ? l10n.profileTexts().googleLinked() : l10n.profileTexts().googleNotLinked()));
    // Apple gets a row only when it is linked, while the Google row is present in both states.
    // This is why providerSheet has a single message for Apple but two for Google.
    if (u.hasApple)
        account.rows.append(kindRow("profile-apple", ProfileRowKind::Sheet, Icon::Apple, l10n.profileTexts().appleRow(),
                                    {}, l10n.profileTexts().appleLinked()));
    account.rows.append(
        routeRow("profile-qr", Icon::Qrcode, l10n.receiptsTexts().myQr(), Routes::qr(QStringLiteral("mine"))));
    out.append(account);

    out.append({QStringLiteral("reports"),
                QString(),
                {routeRow("profile-reports", Icon::ChartBar, l10n.reportsTexts().reportsTitle(),
                          QStringLiteral("/profile/reports"), l10n.profileTexts().reportsHint())}});

    ProfileSection prefs{QStringLiteral("preferences"), l10n.profileTexts().sectionPreferences(), {}};
    prefs.rows.append(kindRow("profile-language", ProfileRowKind::Sheet, Icon::Translate, l10n.frameTexts().language(),
                              {}, nativeName(s.language, l10n)));
    prefs.rows.append(kindRow("profile-theme", ProfileRowKind::Sheet, Icon::ThemeLightDark, l10n.frameTexts().theme(),
                              {}, themeLabel(l10n, s.theme)));
    prefs.rows.append(kindRow("profile-currency", ProfileRowKind::Sheet, Icon::Cash,
                              l10n.frameTexts().displayCurrency(), {}, currencyLabel(l10n, u.displayCurrency)));
    ProfileRow shop = kindRow("profile-shop-mode", ProfileRowKind::Switch, Icon::Store,
                              l10n.profileTexts().shopModeSetting(), l10n.profileTexts().shopModeHint());
    // Unlike the two privacy switches below, this one has no pending value: it shows what the user
    // record holds.
    shop.checked = u.shopMode;
    prefs.rows.append(shop);
    // The customers row hangs on the same flag as the switch above it, so it comes and goes when
    // the user record changes.
    if (u.shopMode)
        prefs.rows.append(routeRow("profile-customers", Icon::AccountGroup, l10n.receiptsTexts().customersTitle(),
                                   QStringLiteral("/friends/customers")));
    prefs.rows.append(kindRow("profile-salary-day", ProfileRowKind::Sheet, Icon::CalendarMonth,
                              l10n.frameTexts().salaryDaySetting(), {},
                              l10n.frameTexts().salaryDayValue(shape(QString::number(u.salaryDay)))));
    prefs.rows.append(kindRow("profile-numerals", ProfileRowKind::Sheet, Icon::Numeric, l10n.frameTexts().numerals(),
                              {}, numeralsLabel(l10n, s.numerals)));
    out.append(prefs);

    // An unread count below 1 leaves the value empty, so no "0" is shown.
    out.append(
        {QStringLiteral("notifications"),
         l10n.frameTexts().notificationsTooltip(),
         {routeRow("profile-notifications", Icon::Bell, l10n.frameTexts().notificationsTooltip(),
                   QStringLiteral("/notifications"), {}, s.unread >= 1 ? shape(QString::number(s.unread)) : QString()),
          routeRow("profile-notification-settings", Icon::Cog, l10n.notificationsTexts().notificationSettingsTitle(),
                   QStringLiteral("/profile/notifications"))}});

    ProfileSection privacy{QStringLiteral("privacy"), l10n.notificationsTexts().sectionPrivacy(), {}};
    // Each tuple holds the row key, the wire key, the glyph, the title, the hint and the saved
    // value, in the order of the names bound here.
    for (const auto& [key, wire, g, title, hint, value] :
         {std::tuple{"profile-find-email", kByEmail, Icon::EmailOutline, l10n.profileTexts().discoverableByEmail(),
                     l10n.profileTexts().discoverableByEmailHint(), u.discoverableByEmail},
          std::tuple{"profile-find-phone", kByPhone, Icon::Cellphone, l10n.profileTexts().discoverableByPhone(),
                     l10n.profileTexts().discoverableByPhoneHint(), u.discoverableByPhone}}) {
        ProfileRow r = kindRow(key, ProfileRowKind::Switch, g, title, hint);
        r.route = wire;  // the wire key it changes
        // While a save runs, the row shows the wanted value and is disabled. With a saved value of
        // false and a pending true, checked is true and enabled is false. Once the pending entry
        // is gone, the row follows the user record again.
        const auto pending = s.pending.constFind(wire);
        r.checked = pending != s.pending.cend() ? *pending : value;
        r.enabled = pending == s.pending.cend();
        privacy.rows.append(r);
    }
    privacy.rows.append(kindRow("profile-qr-reset", ProfileRowKind::Action, Icon::Qrcode,
                                l10n.invitationsTexts().qrReset(), l10n.profileTexts().qrResetHint()));
    privacy.rows.append(routeRow("profile-blocked", Icon::Cancel, l10n.receiptsTexts().blockedUsers(),
                                 QStringLiteral("/profile/blocked")));
    out.append(privacy);

    // The app lock row fills either its hint, when the lock is off, or its value, when it is on,
    // but not both.
    out.append(
        {QStringLiteral("security"),
         l10n.profileTexts().sectionSecurity(),
         {routeRow("profile-app-lock", Icon::Lock, l10n.accountsTexts().appLock(), QStringLiteral("/profile/app-lock"),
                   s.appLockOn ? QString() : l10n.profileTexts().appLockOffHint(),
                   s.appLockOn ? l10n.profileTexts().appLockOnHint() : QString()),
          routeRow("profile-devices", Icon::Devices, l10n.profileTexts().devices(), QStringLiteral("/profile/devices"),
                   l10n.profileTexts().devicesHint()),
          kindRow("profile-sign-out-all", ProfileRowKind::Action, Icon::CellphoneOff,
                  l10n.profileTexts().signOutAll())}});

    out.append({QStringLiteral("plan"),
                l10n.profileTexts().sectionPlan(),
                {kindRow("profile-plan", ProfileRowKind::Plan, 0, {})}});

    out.append(
        {QStringLiteral("help"),
         l10n.profileTexts().sectionHelp(),
         {routeRow("profile-faq", Icon::HelpCircleOutline, l10n.profileTexts().helpFaq(),
                   QStringLiteral("/profile/help"), l10n.profileTexts().helpFaqHint()),
          kindRow("profile-contact", ProfileRowKind::Sheet, Icon::FaceAgent, l10n.profileTexts().contactSupport())}});

    ProfileSection about{QStringLiteral("about"),
                         l10n.profileTexts().sectionAbout(),
                         {routeRow("profile-about", Icon::InformationOutline, l10n.profileTexts().aboutApp(),
                                   QStringLiteral("/profile/about"))}};
    // runActivate asks legalLink with the same document names, so the two legal rows appear only
    // while there is a link for them to open.
    if (legalLink(s.config, QStringLiteral("terms")))
        about.rows.append(
            kindRow("profile-terms", ProfileRowKind::Action, Icon::FileDocument, l10n.profileTexts().termsOfUse()));
    if (legalLink(s.config, QStringLiteral("privacy")))
        about.rows.append(
            kindRow("profile-privacy", ProfileRowKind::Action, Icon::Shield, l10n.profileTexts().privacyPolicy()));
    out.append(about);

    ProfileRow del = routeRow("profile-delete", Icon::Delete, l10n.profileTexts().deleteAccount(),
                              QStringLiteral("/profile/delete"));
    del.destructive = true;
    out.append({QStringLiteral("danger"), l10n.profileTexts().sectionDanger(), {del}});
    return out;
}

ProfileScreenModel::ProfileScreenModel(QObject* parent) : L10nViewModel(parent) {
    // Titles and values are composed on each read, so new texts have to be announced as a change
    // of the whole list.
    connect(this, &L10nViewModel::textsChanged, this, &ProfileScreenModel::changed);
}

void ProfileScreenModel::onContainerReady() {
    // Every provider that sectionList reads is watched with this one handler. A source added there
    // needs a watch here too, or the list would go stale until something else changes.
    const auto redraw = [this] { emit changed(); };
    watch(sessionProvider, redraw);
    watch(languageProvider, redraw);
    watch(appThemeModeProvider, redraw);
    watch(numeralsSettingProvider, redraw);
    watch(unreadBadgeProvider, redraw);
    watch(appLockOnProvider, redraw);
    watch(loadedAppConfigProvider, redraw);
    emit changed();
}

// Without a container there is no user, and the getters below then fall back to an empty string or
// false.
std::optional<User> ProfileScreenModel::user() const {
    if (!container()) return std::nullopt;
    return read(sessionProvider.notifier())->user();
}

QString ProfileScreenModel::name() const {
    const auto u = user();
    return u ? u->name : QString();
}
QString ProfileScreenModel::avatarUrl() const {
    const auto u = user();
    return u ? u->avatarUrl.value_or(QString()) : QString();
}
bool ProfileScreenModel::business() const {
    const auto u = user();
    return u && u->accountType == AccountType::business;
}
QString ProfileScreenModel::handle() const {
    const auto u = user();
    // The "@" is put on before isolating, so it stays in front of the name in right-to-left text
    // as well. An empty username gives no handle rather than a lone "@".
    return u && u->username && !u->username->isEmpty() ? isolateLtr(QStringLiteral("@") + *u->username) : QString();
}
bool ProfileScreenModel::verified() const {
    const auto u = user();
    // One verified address, email or phone, is enough.
    return u && (u->emailVerified || u->phoneVerified);
}

QList<ProfileSection> ProfileScreenModel::sectionList() const {
    const auto u = user();
    // With no user the list is empty, so row() finds nothing and both activate and toggle end
    // without effect.
    if (!u) return {};
    ProfileSources s;
    s.user = *u;
    s.language = read(languageProvider);
    s.theme = read(appThemeModeProvider);
    s.numerals = read(numeralsSettingProvider);
    s.unread = read(unreadBadgeProvider);
    s.appLockOn = read(appLockOnProvider);
    s.config = read(loadedAppConfigProvider);
    // Passing the running saves along is what lets a switch show its new position before the
    // answer arrives.
    s.pending = pending_;
    return profileSections(l10n(), s, [this](const QString& t) { return shaped(t); });
}

// Builds the full list for each lookup and returns a copy, because the list itself is gone when
// the call ends. A row that is currently left out, such as customers with shop mode off, is not
// found.
std::optional<ProfileRow> ProfileScreenModel::row(const QString& key) const {
    for (const ProfileSection& s : sectionList())
        for (const ProfileRow& r : s.rows)
            if (r.key == key) return r;
    return std::nullopt;
}

void ProfileScreenModel::push(const QString& route) {
    if (container()) read(routerProvider)->router().push(route);
}

void ProfileScreenModel::openQr() { push(Routes::qr(QStringLiteral("mine"))); }
void ProfileScreenModel::editProfile() { push(QStringLiteral("/profile/edit")); }

QCoro::QmlTask ProfileScreenModel::signOut() {
    if (!container()) return fw::settle(nothing(), "[kivora.profile] sign out");
    // The last argument is what separates this from the profile-sign-out-all row, which passes
    // true to the same confirmation.
    return fw::settle(confirmSignOut(this, *container(), false), "[kivora.profile] sign out");
}

QCoro::QmlTask ProfileScreenModel::activate(const QString& key) {
    const auto r = row(key);
    if (!r) return fw::settle(nothing(), "[kivora.profile] row");
    // A tap anywhere on a switch row flips the state it currently shows. The enabled flag is not
    // looked at here; for the privacy switches, runDiscoverable itself drops a second request.
    if (r->kind == ProfileRowKind::Switch) return toggle(key, !r->checked);
    return fw::settle(runActivate(*r), "[kivora.profile] row");
}

QCoro::QmlTask ProfileScreenModel::toggle(const QString& key, bool on) {
    const auto r = row(key);
    // Unknown keys and rows of another kind are ignored, so a wrong key cannot start a save.
    if (!r || r->kind != ProfileRowKind::Switch) return fw::settle(nothing(), "[kivora.profile] switch");
    if (key == QLatin1String("profile-shop-mode")) return fw::settle(runShopMode(on), "[kivora.profile] shop mode");
    // For these rows the route field carries the wire key, not a path to navigate to.
    return fw::settle(runDiscoverable(r->route, on), "[kivora.profile] discoverable");
}

// The row is taken by value because the coroutine can suspend, and the caller's copy in activate
// is gone by the time it resumes. Keys that match no branch, such as those of the account type and
// plan rows, do nothing.
QCoro::Task<void> ProfileScreenModel::runActivate(ProfileRow r) {
    if (!container()) co_return;
    if (r.kind == ProfileRowKind::Route) {
        push(r.route);
        co_return;
    }
    fw::ProviderContainer& c = *container();
    const QString& key = r.key;
    if (key == QLatin1String("profile-google")) co_await providerSheet(true);
    else if (key == QLatin1String("profile-apple")) co_await providerSheet(false);
    else if (key == QLatin1String("profile-language")) co_await showLanguageSheet();
    else if (key == QLatin1String("profile-theme")) co_await openSheet(QStringLiteral("theme"));
    else if (key == QLatin1String("profile-currency")) co_await openSheet(QStringLiteral("currency"));
    else if (key == QLatin1String("profile-salary-day")) co_await openSheet(QStringLiteral("salaryDay"));
    else if (key == QLatin1String("profile-numerals")) co_await openSheet(QStringLiteral("numerals"));
    else if (key == QLatin1String("profile-contact")) co_await showContactSupport(this);
    else if (key == QLatin1String("profile-qr-reset")) co_await confirmQrReset(this, c);
    else if (key == QLatin1String("profile-sign-out-all")) co_await confirmSignOut(this, c, true);
    else if (key == QLatin1String("profile-terms") || key == QLatin1String("profile-privacy")) {
        // The link is looked up again at the tap, since the config may have loaded or changed
        // after the row was drawn.
        const auto link =
            legalLink(read(loadedAppConfigProvider),
                      key == QLatin1String("profile-terms") ? QStringLiteral("terms") : QStringLiteral("privacy"));
        if (link) Links::openPage(this, Links::withLanguage(*link, read(languageProvider)));
    }
}

// The sheets are reached through a port in the app registry, so this screen knows them only by
// name. The name is taken by value because it has to live across the suspension.
QCoro::Task<void> ProfileScreenModel::openSheet(QString sheet) {
    const auto registry = read(appRegistryProvider);
    co_await registry->port<ProfileSettingsPorts>().showSettingsSheet(std::move(sheet));
}

// The sheet only receives the state read at opening, and its bool result is not used here.
QCoro::Task<void> ProfileScreenModel::providerSheet(bool google) {
    const auto u = user();
    if (!u) co_return;
    const bool linked = google ? u->hasGoogle : u->hasApple;
    QVariantMap props{
        {QStringLiteral("glyph"), glyph(google ? Icon::Google : Icon::Apple)},
        {QStringLiteral("title"), google ? l10n().profileTexts().googleRow() : l10n().profileTexts().appleRow()},
        {QStringLiteral("message"),
         google ? (linked ? l10n().profileTexts().googleLinkedHint() : l10n().profileTexts().googleNotLinkedHint())
                : l10n().profileTexts().appleLinkedHint()},
        {QStringLiteral("closeLabel"), l10n().frameTexts().actionClose()}};
    co_await showAppSheet<bool>(this, kProviderSheet.url(), props);
}

// Shows the new position at once and saves it afterwards. On success the user record is updated
// before the pending entry is removed, so the switch does not jump back in between. On failure,
// removing the entry alone returns it to the saved value.
QCoro::Task<void> ProfileScreenModel::runDiscoverable(QString key, bool on) {
    // One save at a time per row: a second toggle while it runs does nothing.
    if (pending_.contains(key) || !container()) co_return;
    pending_.insert(key, on);
    emit changed();
    // The model can be destroyed while the save is running. The guard is therefore checked before
    // this is touched again, and the repository and session are fetched before the wait rather
    // than through the model after it.
    auto guard = aliveGuard();
    auto repo = read(profileRepositoryProvider);
    auto session = read(sessionProvider.notifier());
    std::exception_ptr other;
    try {
        nlohmann::ordered_json body;
        // The body carries just the changed field, for example {"discoverable_by_email": true}.
        body[key.toStdString()] = on;
        session->updateUser(co_await repo->update(std::move(body)));
    } catch (const ApiException&) {
        if (guard) Toast::failure(this, std::current_exception());
    } catch (...) { other = std::current_exception(); }
    // This runs after success and after either kind of failure. Without it the row would stay
    // disabled, and later toggles would be dropped by the check at the top.
    if (guard) {
        pending_.remove(key);
        emit changed();
    }
    // An error other than ApiException is held back until the pending entry is cleared, then
    // passed on to the fw::settle call in toggle.
    if (other) std::rethrow_exception(other);
}

QCoro::Task<void> ProfileScreenModel::runShopMode(bool on) {
    if (!container()) co_return;
    auto guard = aliveGuard();
    const auto registry = read(appRegistryProvider);
    const auto& setShopMode = registry->port<ProfileSettingsPorts>().setShopMode;
    // An unbound port is a wiring mistake, not a failed request, so it is thrown as a logic error,
    // which the ApiException handler below does not turn into a toast.
    if (!setShopMode) throw std::logic_error("ProfileSettingsPorts.setShopMode is not bound");
    try {
        // The switch follows the session's user: nothing moves before the answer.
        co_await setShopMode(*container(), on);
    } catch (const ApiException&) {
        // No switch state needs undoing here, since none was changed ahead of the answer.
        if (guard) Toast::failure(this, std::current_exception());
    }
}

QCoro::QmlTask ProfileScreenModel::refresh() { return fw::settle(runRefresh(), "[kivora.profile] refresh"); }

QCoro::Task<void> ProfileScreenModel::runRefresh() {
    if (!container()) co_return;
    auto guard = aliveGuard();
    // The plan is invalidated first, so it is renewed even if refreshing the user fails. Only the
    // user refresh is awaited, so the returned task does not wait for the plan; the plan card
    // follows the same provider by itself.
    container()->invalidate(myPlanProvider);
    auto session = read(sessionProvider.notifier());
    try {
        co_await session->refreshUser();
    } catch (const ApiException&) {
        // Only an ApiException becomes a toast, and only while the model is alive; other errors go
        // on to fw::settle.
        if (guard) Toast::failure(this, std::current_exception());
    }
}
