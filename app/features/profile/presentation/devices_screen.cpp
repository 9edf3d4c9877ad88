/*
 * Turns the state of mySessionsProvider into the cards, error texts and flags of the device list,
 * and runs the rename and sign-out flows against it. The model keeps no copy of the list: its
 * getters read the provider on each call, and a provider or text change only emits changed() so
 * that QML asks again. A rename or sign-out asks in a sheet first, then calls the server and
 * invalidates the provider, whose reload leads back to changed(). Both flows take an alive guard
 * and the container before their first wait, because the page may be gone when a sheet or request
 * ends.
 */
#include "app/features/profile/presentation/devices_screen.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/session/profile_repository.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/error_state.h"
#include "app/core/widgets/feedback.h"
#include "app/features/profile/application/device_removal.h"
#include "app/features/profile/application/device_texts.h"
#include "app/features/profile/application/profile_providers.h"
#include "framework/async/settle.h"

namespace {
const QmlFile kRenameSheet("Profile", "RenameSheet.qml");

// Wraps the text in the Unicode marks FIRST STRONG ISOLATE (U+2068) and POP DIRECTIONAL ISOLATE
// (U+2069), so a device name takes its own direction and cannot reorder the sentence around it,
// such as a Latin name inside a right-to-left title.
QString firstStrong(const QString& text) { return QChar(0x2068) + text + QChar(0x2069); }

// An absent platform equals neither word, so it gets the monitor glyph like any other unknown
// value. The comparison is case-sensitive.
QString platformGlyph(const std::optional<QString>& platform) {
    if (platform == QLatin1String("android")) return Icon::text(Icon::Android);
    if (platform == QLatin1String("ios")) return Icon::text(Icon::Apple);
    return Icon::text(Icon::Monitor);
}
}  // namespace

DevicesScreenModel::DevicesScreenModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &DevicesScreenModel::changed);
}

void DevicesScreenModel::onContainerReady() {
    watch(mySessionsProvider, [this] { emit changed(); });
    // Before the container is there the getters answer with Loading, empty lists and empty texts,
    // so QML has to read them once more now.
    emit changed();
}

std::optional<DeviceList> DevicesScreenModel::list() const {
    if (!container()) return std::nullopt;
    return read(mySessionsProvider).valueOrNull();
}

// A held list wins over everything else: a reload that fails after a first success still gives
// Loaded. Failed needs an error, no list and no load under way, so a retry after a failed first
// load shows Loading again.
DevicesScreenModel::Appearance DevicesScreenModel::appearance() const {
    if (!container()) return Loading;
    const auto state = read(mySessionsProvider);
    if (state.hasValue()) return Loaded;
    return state.hasError() && !state.isLoading() ? Failed : Loading;
}

QList<SessionCardRow> DevicesScreenModel::sessionRows() const {
    QList<SessionCardRow> out;
    const auto l = list();
    if (!l) return out;
    for (const DeviceSession& s : l->sessions) {
        const SessionCardLines lines = sessionCardLines(l10n(), s);
        out.append(SessionCardRow{s.id, lines.label, lines.deviceName, lines.platformLine, lines.lastUsed, s.isCurrent,
                                  platformGlyph(s.platform)});
    }
    return out;
}

// With one session there is no other device to remove, so the action needs at least two.
bool DevicesScreenModel::showRemoveOthers() const {
    const auto l = list();
    return l && l->sessions.size() > 1;
}

bool DevicesScreenModel::errorOffline() const {
    return container() && errorStateText(read(mySessionsProvider).error(), l10n()).offline;
}
QString DevicesScreenModel::errorTitle() const {
    return container() ? errorStateText(read(mySessionsProvider).error(), l10n()).title : QString();
}
QString DevicesScreenModel::errorMessage() const {
    return container() ? errorStateText(read(mySessionsProvider).error(), l10n()).message : QString();
}

std::optional<DeviceSession> DevicesScreenModel::session(qint64 id) const {
    const auto l = list();
    if (!l) return std::nullopt;
    for (const auto& s : l->sessions)
        if (s.id == id) return s;
    return std::nullopt;
}

QCoro::QmlTask DevicesScreenModel::refresh() { return fw::settle(runRefresh(), "[kivora.profile] devices refresh"); }

QCoro::Task<void> DevicesScreenModel::runRefresh() {
    if (!container()) co_return;
    fw::ProviderContainer* c = container();
    // The refresh comes before the future is asked for, so that the wait below is for the new load
    // and not for the answer already held.
    c->refresh(mySessionsProvider);
    // Settled either way: the provider keeps the list shown beside a failure.
    co_await fw::settle(c->future(mySessionsProvider), "[kivora.profile] devices refresh");
}

void DevicesScreenModel::retry() {
    if (container()) container()->invalidate(mySessionsProvider);
}

// QML numbers are doubles. The cast back to qint64 is exact for ids up to 2^53.
QCoro::QmlTask DevicesScreenModel::rename(double sessionId) {
    return fw::settle(runRename(qint64(sessionId)), "[kivora.profile] device rename");
}

QCoro::Task<void> DevicesScreenModel::runRename(qint64 sessionId) {
    const auto s = session(sessionId);
    if (!s || !container()) co_return;
    // After the sheet closes this object may no longer exist. Code past a wait may touch members
    // only behind the guard, which is why the container pointer is kept in a local as well.
    auto guard = aliveGuard();
    fw::ProviderContainer* c = container();
    const auto typed = co_await showAppSheet<QString>(
        this, kRenameSheet,
        {{QStringLiteral("title"), l10n().profileTexts().devicesRenameTitle()},
         {QStringLiteral("message"), l10n().profileTexts().devicesRenameBody(firstStrong(s->deviceName))},
         {QStringLiteral("label"), l10n().profileTexts().devicesNameLabel()},
         {QStringLiteral("text"), s->customName.value_or(QString())},
         {QStringLiteral("hint"), s->deviceName},
         {QStringLiteral("saveLabel"), l10n().profileTexts().actionSave()}});
    // No value means the sheet was dismissed, which differs from an empty text: that one is an
    // answer and clears the custom name below.
    if (!typed || !guard) co_return;
    // Blank input such as "  " trims to nothing and is sent as no name at all, not as an empty
    // string.
    const QString name = typed->trimmed();
    try {
        co_await c->read(profileRepositoryProvider)
            ->renameSession(sessionId, name.isEmpty() ? std::nullopt : std::optional(name));
    } catch (const ApiException&) {
        if (guard) Toast::failure(this, std::current_exception());
        co_return;
    }
    // Runs even when the page is gone, since the rename has already happened and the provider
    // outlives this model.
    c->invalidate(mySessionsProvider);
    if (guard) Toast::success(this, l10n().profileTexts().devicesRenamed());
}

QCoro::QmlTask DevicesScreenModel::signOut(double sessionId) {
    return fw::settle(runSignOut(RemoveOneDevice{qint64(sessionId)}), "[kivora.profile] device sign-out");
}

QCoro::QmlTask DevicesScreenModel::signOutOthers() {
    return fw::settle(runSignOut(RemoveOtherDevices{}), "[kivora.profile] devices sign-out");
}

// Shared by both sign-outs; the variant decides the texts, the glyph and whether a session must be
// found first. An id that has left the list ends the flow before a sheet opens.
QCoro::Task<void> DevicesScreenModel::runSignOut(DeviceRemoval removal) {
    const auto l = list();
    if (!l || !container()) co_return;
    auto guard = aliveGuard();
    fw::ProviderContainer* c = container();
    const bool one = std::holds_alternative<RemoveOneDevice>(removal);
    QString title;
    if (one) {
        const auto s = session(std::get<RemoveOneDevice>(removal).sessionId);
        if (!s) co_return;
        title = l10n().frameTexts().devicesRemoveTitle(firstStrong(deviceLabel(l10n(), *s)));
    } else {
        title = l10n().profileTexts().devicesRemoveOthers();
    }
    const bool confirmed = co_await confirmSheet(
        this, title, one ? l10n().profileTexts().devicesRemoveBody() : l10n().profileTexts().devicesRemoveOthersBody(),
        l10n().profileTexts().devicesRemove(), true, Icon::text(one ? Icon::Logout : Icon::CellphoneOff), one);
    if (!confirmed || !guard) co_return;
    // The code channels come from the list as it was before the confirmation sheet, held by value
    // in l, so a reload in the meantime does not change them.
    const bool removed = co_await confirmDeviceRemoval(this, *c, removal, l->codeChannels);
    // Whatever the code step returned: the list may have changed.
    c->invalidate(mySessionsProvider);
    if (removed && guard)
        Toast::success(this, one ? l10n().profileTexts().devicesRemovedToast()
                                 : l10n().profileTexts().devicesRemovedOthersToast());
}
