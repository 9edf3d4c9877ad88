/*
 * Runs the friend search behind a full-screen sheet and turns the sheet's answer back into a
 * person. Typing starts a timer whose timeout loads the first page of matches; rows() hands them
 * to QML, and pickTransferFriend() looks up the chosen id in that same list.
 */
#include "app/features/debts/presentation/transfer/transfer_friend_picker.h"

#include "app/core/data/friends_repository.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "app/features/debts/presentation/transfer/transfer_actions.h"
#include "framework/async/detach.h"
#include "framework/ui/sheet_host.h"

#include <QDebug>
#include <QPointer>

TransferFriendPickerModel::TransferFriendPickerModel(QObject* parent) : L10nViewModel(parent) {
    debounce_.setSingleShot(true);
    debounce_.setInterval(300);
    connect(&debounce_, &fw::AppTimer::timeout, this, &TransferFriendPickerModel::load);
}

QVariantList TransferFriendPickerModel::rows() const {
    QVariantList out;
    // Ids go out as double, the number type of QML's JavaScript, and come back as one; whole
    // numbers are exact up to 2^53.
    for (const PublicUser& p : people_)
        out.append(QVariantMap{{QStringLiteral("userId"), double(p.id)},
                               {QStringLiteral("name"), p.name},
                               {QStringLiteral("handle"), p.username && !p.username->isEmpty()
                                                              ? isolateLtr(QLatin1Char('@') + *p.username) : QString()}});
    return out;
}

std::optional<PublicUser> TransferFriendPickerModel::person(qint64 userId) const {
    for (const PublicUser& p : people_)
        if (p.id == userId) return p;
    return std::nullopt;
}

void TransferFriendPickerModel::search(const QString& text) {
    text_ = text.trimmed();
    debounce_.start();
}

void TransferFriendPickerModel::load() { fw::detach(loadTask(text_), "[kivora.transfers] friends"); }

QCoro::Task<void> TransferFriendPickerModel::loadTask(QString text) {
    if (!container()) co_return;
    // Loads can overlap, so each takes a number. If load 1 answers after load 2 has started, 1 no
    // longer equals 2 and its result is dropped.
    const int generation = ++generation_;
    loading_ = true;
    emit changed();
    // The model may be destroyed during the await, so members are reached only through this
    // pointer afterwards.
    QPointer<TransferFriendPickerModel> alive = this;
    auto repo = read(friendsRepositoryProvider);
    QList<PublicUser> found;
    try {
        const auto page = co_await repo->friends(fw::CancelToken(), 1, ListQuery(text));
        for (const Friend& f : page.data) found.append(f.person);
    } catch (...) {
        // The picker shows its empty view; the search runs again on the next keystroke.
        qDebug().noquote() << "[kivora.transfers] friends not loaded:" << fw::describe(std::current_exception());
    }
    // Checked before any member is touched. A failed load also gets here, with an empty list that
    // replaces the earlier rows.
    if (!alive || generation != alive->generation_) co_return;
    alive->people_ = found;
    alive->loading_ = false;
    emit alive->changed();
}

QCoro::Task<std::optional<PublicUser>> pickTransferFriend(QObject* context) {
    QPointer<fw::SheetHost> host = fw::rootSheetHost();
    if (!context || !host) co_return std::nullopt;
    auto* model = new TransferFriendPickerModel(context);
    if (fw::ProviderContainer* c = containerFor(context)) model->setContainer(c);
    QPointer<TransferFriendPickerModel> guard = model;
    const auto chosen = co_await host->openTyped<double>(transferFriendPickerUrl(),
                                                          {{QStringLiteral("model"), QVariant::fromValue(model)}},
                                                          fw::SheetHost::Presentation::fullScreen);
    std::optional<PublicUser> person;
    // The id is resolved before the model is released; a closed sheet, a destroyed model or an id
    // no longer listed gives none.
    if (guard && chosen) person = guard->person(qint64(*chosen));
    // The context owns the model, so without this each pick would leave one behind until the
    // context goes.
    if (guard) guard->deleteLater();
    co_return person;
}
