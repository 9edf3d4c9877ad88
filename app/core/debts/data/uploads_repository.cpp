/*
 * Sends one photo to the server and deletes an upload by its id, both through the shared REST
 * client, whose failures pass straight on to the awaiting caller.
 */
#include "app/core/debts/data/uploads_repository.h"

#include "app/core/data/account_scope.h"
#include "app/core/network/api_path.h"
#include "app/core/network/network_providers.h"

// The arguments are taken by value because the coroutine can still be suspended after the caller's
// temporaries are gone.
QCoro::Task<UploadedImage> UploadsRepository::upload(QString filePath, std::function<void(double)> onProgress,
                                                     std::optional<fw::CancelToken> cancelToken) {
    // UploadOptions takes the token first and the progress callback second, the reverse of this
    // method's parameters.
    co_return (co_await api_->upload<UploadedImage>(QStringLiteral("/uploads"),
                                                    Decode::object(&UploadedImage::fromJson), QStringLiteral("file"),
                                                    std::move(filePath), QStringLiteral("photo.jpg"),
                                                    UploadOptions{std::move(cancelToken), std::move(onProgress)}))
        .data;
}

QCoro::Task<void> UploadsRepository::remove(QString uploadId) {
    co_await api_->del<NoData>(apiPath({QStringLiteral("uploads"), uploadId}), Decode::none());
}

const fw::Provider<std::shared_ptr<UploadsRepository>> uploadsRepositoryProvider(
    "uploadsRepositoryProvider", [](fw::Ref& ref) {
        AccountScope::watchAccount(ref);
        return std::make_shared<UploadsRepository>(ref.watch(apiClientProvider));
    });
