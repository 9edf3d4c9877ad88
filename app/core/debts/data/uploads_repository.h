#pragma once
// Photo uploads and their removal. Holds the REST client only and never catches.
#include "app/core/network/api_client.h"
#include "app/core/records/attachment_models.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

class UploadsRepository {
public:
    explicit UploadsRepository(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}
    virtual ~UploadsRepository() = default;

    // One "file" part named "photo.jpg". onProgress gets sent/total only for reports with a known, positive
    // total. A file that cannot be read fails before any request.
    virtual QCoro::Task<UploadedImage> upload(QString filePath, std::function<void(double)> onProgress = {},
                                              std::optional<fw::CancelToken> cancelToken = std::nullopt);
    // Whatever data the answer carries is ignored.
    virtual QCoro::Task<void> remove(QString uploadId);

protected:
    UploadsRepository() = default;

private:
    std::shared_ptr<ApiClient> api_;
};

// Rebuilt when the signed-in account or the REST client changes.
extern const fw::Provider<std::shared_ptr<UploadsRepository>> uploadsRepositoryProvider;
