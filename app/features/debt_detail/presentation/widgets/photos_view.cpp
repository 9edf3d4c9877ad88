#include "app/features/debt_detail/presentation/widgets/photos_view.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/l10n/numerals.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/features/debt_detail/application/debt_detail_providers.h"
#include "app/features/debt_detail/presentation/widgets/entry_widgets.h"
#include "framework/async/detach.h"

using PhotosHandle = PagedListHandleOf<DebtPhotosController>;

FilterGroup photosFilterGroup(const AppLocalizations& l10n, const QList<Entry>& entries, const QString& otherName) {
    FilterGroup g;
    g.key = QStringLiteral("entry");
    g.label = l10n.photosWhere();
    g.options.append({QStringLiteral("none"), l10n.photosOnDebt(), {}, std::nullopt});
    for (const Entry& e : entries) {
        if (e.attachments.isEmpty()) continue;
        g.options.append({e.id,
                          entrySentence(l10n, e, otherName) + QStringLiteral(" · ") +
                              displayDigits(isolateLtr(isoDate(e.occurredAt))),
                          {},
                          std::nullopt});
    }
    return g;
}

PhotosViewModel::PhotosViewModel(QObject* parent) : L10nViewModel(parent), filterBar_(new FilterBarModel(this)) {
    connect(this, &L10nViewModel::textsChanged, this, &PhotosViewModel::updateGroups);
}

void PhotosViewModel::setDebtId(const QString& id) {
    if (id == debtId_) return;
    debtId_ = id;
    emit debtChanged();
    start();
}

void PhotosViewModel::setOtherName(const QString& name) {
    if (name == otherName_) return;
    otherName_ = name;
    emit debtChanged();
    updateGroups();
}

QString PhotosViewModel::emptyText() const { return l10n().photosEmpty(); }

void PhotosViewModel::onContainerReady() {
    filterBar_->setContainer(container());
    start();
}

void PhotosViewModel::start() {
    fw::ProviderContainer* c = container();
    if (!c || debtId_.isEmpty() || startedFor_ == debtId_) return;
    startedFor_ = debtId_;
    delete list_;
    static const QHash<int, QByteArray> roles{{IdRole, "photoId"},
                                              {UrlRole, "url"},
                                              {ThumbnailUrlRole, "thumbnailUrl"},
                                              {ExpiresRole, "urlsExpireAt"}};
    list_ = makePagedListHandle(
        *c, debtPhotosProvider(debtId_), roles,
        PhotosHandle::Model::RoleData([](const Attachment& a, int role) -> QVariant {
            const AttachmentRow row = AttachmentRow::of(a);
            switch (role) {
            case IdRole: return row.id;
            case UrlRole: return row.url;
            case ThumbnailUrlRole: return row.thumbnailUrl;
            case ExpiresRole: return row.urlsExpireAt;
            default: return {};
            }
        }),
        this);
    filterBar_->bindTo(list_);
    // The filter's options follow the entries as they load.
    watch("entries", debtEntriesProvider(debtId_), [this] { updateGroups(); });
    updateGroups();
    emit listChanged();
}

void PhotosViewModel::updateGroups() {
    fw::ProviderContainer* c = container();
    QList<Entry> entries;
    if (c && !debtId_.isEmpty())
        for (const auto& e : c->read(debtEntriesProvider(debtId_)).items) entries.append(*e);
    filterBar_->setGroups({photosFilterGroup(l10n(), entries, otherName_)});
}

AttachmentList PhotosViewModel::loaded() const {
    AttachmentList out;
    if (auto* handle = static_cast<PhotosHandle*>(list_))
        for (const auto& a : handle->state().items) out.items.append(*a);
    return out;
}

void PhotosViewModel::refresh() {
    if (list_) fw::detach(list_->refreshTask(), "[kivora.photos] refresh");
}
