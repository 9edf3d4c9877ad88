/*
 * Edits the signed-in user's name and username through one form submit, and the photo through
 * separate steps that take effect at once. The fields are filled once from the session's user, and
 * that copy, initial_, stays the base for working out what a save sends. Each successful request
 * returns a user that is put into the session, and the watch on sessionProvider then refreshes the
 * avatar and account type without touching typed text. Coroutines read the repository and session
 * before waiting on a request, so its result still reaches the session if the page closes, while
 * toasts and signals sit behind the alive guard.
 */
#include "app/features/profile/presentation/edit_profile_screen.h"

#include "app/core/images/crop_edit.h"
#include "app/core/images/image_compression.h"
#include "app/core/images/photo_access.h"
#include "app/core/images/photo_cropper.h"
#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/session/profile_repository.h"
#include "app/core/session/session.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/settle.h"
#include "framework/platform/photo_picker.h"

#include <stdexcept>

namespace {
const QmlFile kPhotoSheet("Profile", "PhotoSheet.qml");
}  // namespace

// With a stored name "Ana", typing " Ana " adds no key, because only the trimmed text is compared.
// Clearing a stored username does add one, with an empty string as its value; clearing an absent
// one adds nothing.
nlohmann::ordered_json profileChanges(const User& initial, const QString& name, const QString& username) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    const QString n = name.trimmed();
    if (n != initial.name) body["name"] = n.toStdString();
    const QString u = username.trimmed();
    if (u != initial.username.value_or(QString())) body["username"] = u.toStdString();
    return body;
}

// validation_ holds pointers to both fields and submit_ one to validation_. Members are built in
// the order the class declares them, so the fields must stay declared before validation_, and
// validation_ before submit_.
EditProfileScreenModel::EditProfileScreenModel(QObject* parent)
    : L10nViewModel(parent), validation_{&name_, &username_}, submit_(this, &validation_) {
    connect(this, &L10nViewModel::textsChanged, this, &EditProfileScreenModel::changed);
    // Each change of the submit copies its server errors to the two inputs, before changed() makes
    // QML read the rest.
    connect(&submit_, &FormSubmit::changed, this, [this] {
        name_.setServerError(submit_.fieldError(QStringLiteral("name")));
        username_.setServerError(submit_.fieldError(QStringLiteral("username")));
        emit changed();
    });
}

void EditProfileScreenModel::onContainerReady() {
    // The texts and what Save compares against come from the user of this moment, once.
    initial_ = read(sessionProvider.notifier())->user();
    name_.setText(initial_ ? initial_->name : QString());
    username_.setText(initial_ ? initial_->username.value_or(QString()) : QString());
    name_.setValidator(Validators::required(catalog()));
    name_.setLabel(l10n().accountsTexts().fieldName());
    usernameModel_ =
        new UsernameFieldModel(&username_, true, this, [this](QString username) -> QCoro::Task<UsernameAvailability> {
            // The check keeps its repository: an answer may come after the screen is gone.
            auto repository = read(profileRepositoryProvider);
            co_return co_await repository->usernameAvailable(std::move(username));
        });
    watch(sessionProvider, [this] { emit changed(); });
    // usernameField notifies through ready(), not changed(), so this must follow the creation of
    // usernameModel_; until then QML reads null.
    emit ready();
    emit changed();
}

// Prefers the live session user, so a new photo shows at once. If the session loses its user while
// the page is open, the avatar falls back to the user loaded at the start.
std::optional<User> EditProfileScreenModel::current() const {
    if (!container()) return initial_;
    const auto u = read(sessionProvider.notifier())->user();
    return u ? u : initial_;
}

// Names the same two keys that the constructor hands to the inputs. A further field has to be
// added in both places.
QString EditProfileScreenModel::generalError() const {
    return submit_.generalError({QStringLiteral("name"), QStringLiteral("username")}, l10n()).value_or(QString());
}

QString EditProfileScreenModel::avatarName() const {
    const auto u = current();
    return u ? u->name : QString();
}
QString EditProfileScreenModel::avatarUrl() const {
    const auto u = current();
    return u ? u->avatarUrl.value_or(QString()) : QString();
}
bool EditProfileScreenModel::business() const {
    const auto u = current();
    return u && u->accountType == AccountType::business;
}

QCoro::QmlTask EditProfileScreenModel::save() { return fw::settle(runSave(), "[kivora.profile] save profile"); }

QCoro::Task<void> EditProfileScreenModel::runSave() {
    if (!container() || !initial_) co_return;
    auto guard = aliveGuard();
    // Turns true only when the submit's body ran to its end, so a failed or unstarted submit
    // leaves the page open with its errors.
    bool saved = false;
    co_await submit_.submit([&]() -> QCoro::Task<void> {
        nlohmann::ordered_json body = profileChanges(*initial_, name_.text(), username_.text());
        // With nothing changed no request goes out, but the save still counts as done and the page
        // closes.
        if (!body.empty()) {
            auto repo = read(profileRepositoryProvider);
            auto session = read(sessionProvider.notifier());
            session->updateUser(co_await repo->update(std::move(body)));
        }
        saved = true;
    });
    if (!guard || !saved) co_return;
    Toast::success(this, l10n().profileTexts().changesSaved());
    emit done();
}

QCoro::QmlTask EditProfileScreenModel::changePhoto() {
    return fw::settle(runChangePhoto(), "[kivora.profile] change photo");
}

QCoro::Task<void> EditProfileScreenModel::runChangePhoto() {
    if (photoBusy_ || !container()) co_return;
    auto guard = aliveGuard();
    const auto u = current();
    // An empty URL counts as no photo, just like an absent one.
    const bool hasPhoto = u && u->avatarUrl && !u->avatarUrl->isEmpty();
    const auto answer =
        co_await showAppSheet<QString>(this, kPhotoSheet.url(), {{QStringLiteral("hasPhoto"), hasPhoto}});
    if (!guard || !answer) co_return;
    // Both steps check photoBusy_ again, because another photo step may have started while the
    // sheet was open. Any other answer does nothing.
    if (*answer == QLatin1String("remove")) co_await runRemove();
    else if (*answer == QLatin1String("gallery")) co_await runUpload();
}

QCoro::QmlTask EditProfileScreenModel::uploadPhoto() {
    return fw::settle(runUpload(), "[kivora.profile] photo upload");
}

QCoro::QmlTask EditProfileScreenModel::removePhoto() {
    return fw::settle(runRemove(), "[kivora.profile] photo removal");
}

QCoro::Task<void> EditProfileScreenModel::runUpload() {
    if (photoBusy_ || !container()) co_return;
    auto guard = aliveGuard();
    auto picker = read(fw::photoPickerProvider);
    QStringList picked;
    // C++ forbids co_await inside a catch handler, and the access sheet below must be awaited, so
    // the exception is carried out of the handler first.
    std::exception_ptr pickError;
    try {
        // The desktop dialog hands the file as it is: the compression below scales it.
        picked = co_await picker->pick(false, 1, imageFileFilter());
    } catch (...) { pickError = std::current_exception(); }
    if (!guard) co_return;
    if (pickError) {
        if (isPhotoAccessOff(pickError)) co_await showPhotoAccessOffSheet(this, pickError);
        else Toast::error(this, l10n().frameTexts().photoPickFailed());
        co_return;
    }
    // Nothing picked means the dialog was cancelled, which ends the step without a message.
    if (picked.isEmpty()) co_return;
    std::optional<QString> cropped;
    bool unreadable = false;
    try {
        cropped = co_await cropPhoto(this, picked.first(), CropShape::circle);
    } catch (...) {
        // An unreadable or oversized file fails before the editor opens.
        unreadable = true;
    }
    if (!guard) co_return;
    if (unreadable) {
        Toast::error(this, l10n().frameTexts().photoPickFailed());
        co_return;
    }
    if (!cropped) co_return;
    // Raised only once there is a cropped file to send, so none of the returns above has to reset
    // it.
    photoBusy_ = true;
    emit changed();
    auto repo = read(profileRepositoryProvider);
    auto session = read(sessionProvider.notifier());
    try {
        const auto target = co_await compressToJpeg(*cropped, tempAvatarPath(), 85);
        // A compression without a result is turned into an ApiException, so it takes the same
        // toast path as a refusal by the server.
        if (!target) throw ApiException::imageUnprocessable();
        // Not behind the guard: an upload that finishes after the page closed must still update
        // the session's user.
        session->updateUser(co_await repo->uploadAvatar(*target));
    } catch (const ApiException&) {
        if (guard) Toast::failure(this, std::current_exception());
    } catch (...) {
        if (guard) Toast::error(this, l10n().frameTexts().errorUnknown());
    }
    if (guard) {
        photoBusy_ = false;
        emit changed();
    }
}

QCoro::Task<void> EditProfileScreenModel::runRemove() {
    if (photoBusy_ || !container()) co_return;
    auto guard = aliveGuard();
    photoBusy_ = true;
    emit changed();
    auto repo = read(profileRepositoryProvider);
    auto session = read(sessionProvider.notifier());
    // Holds an unexpected error until photoBusy_ is reset; rethrowing at once would leave the page
    // busy. It then reaches fw::settle through the caller, whereas runUpload answers such errors
    // with a toast.
    std::exception_ptr other;
    try {
        session->updateUser(co_await repo->removeAvatar());
    } catch (const ApiException&) {
        if (guard) Toast::failure(this, std::current_exception());
    } catch (...) { other = std::current_exception(); }
    if (guard) {
        photoBusy_ = false;
        emit changed();
    }
    if (other) std::rethrow_exception(other);
}
