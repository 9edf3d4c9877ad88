#pragma once
// The server's shop resources: the customers list, one customer and the shop poster's PDF.
#include "app/core/l10n/app_language.h"
#include "app/core/lists/list_query.h"
#include "app/core/network/api_client.h"
#include "app/features/shop/domain/shop_models.h"
#include "framework/providers/providers.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <memory>

enum class PosterFormat { a5, a6 };
QString posterFormatWord(PosterFormat format);

class ShopRepository {
public:
    explicit ShopRepository(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}
    virtual ~ShopRepository() = default;

    // GET "/customers": the list query's parameters, then "page".
    virtual QCoro::Task<ApiResponse<QList<Customer>>> customers(int page, ListQuery query, fw::CancelToken token);
    // GET "/customers/<userId>".
    virtual QCoro::Task<Customer> customer(qint64 userId);
    // GET "/me/shop-poster.pdf" with "format" and "lang"; the PDF's bytes.
    virtual QCoro::Task<QByteArray> poster(PosterFormat format, AppLanguage language);

protected:
    ShopRepository() = default;

private:
    std::shared_ptr<ApiClient> api_;
};

// Kept; rebuilt when the signed-in account or the REST client changes.
extern const fw::Provider<std::shared_ptr<ShopRepository>> shopRepositoryProvider;
