/*
 * Turns the shop's calls into API requests and decodes the replies. The customer list keeps the
 * whole response for its paging caller, a single customer is unwrapped to its data, and the poster
 * comes back as raw bytes that are checked first. Failures reach the caller as exceptions.
 */
#include "app/features/shop/data/shop_repository.h"

#include "app/core/data/account_scope.h"
#include "app/core/network/api_exception.h"
#include "app/core/network/api_path.h"
#include "app/core/network/network_providers.h"
#include "app/core/utils/pdf_bytes.h"

// The word is sent as the poster's format parameter. Any value other than a6 becomes "a5", so a
// new format needs its own case here.
QString posterFormatWord(PosterFormat format) {
    return format == PosterFormat::a6 ? QStringLiteral("a6") : QStringLiteral("a5");
}

QCoro::Task<ApiResponse<QList<Customer>>> ShopRepository::customers(int page, ListQuery query, fw::CancelToken token) {
    QueryParams params = query.toQueryParameters();
    // The page is added to the parameters the query produced, so page 2 sends those followed by
    // page=2.
    params.emplace_back(QStringLiteral("page"), QString::number(page));
    co_return co_await api_->get<QList<Customer>>(QStringLiteral("/customers"), Decode::list(&Customer::fromJson),
                                                  GetOptions{std::move(params), std::move(token)});
}

QCoro::Task<Customer> ShopRepository::customer(qint64 userId) {
    const QString path = apiPath({QStringLiteral("customers"), QString::number(userId)});
    co_return (co_await api_->get<Customer>(path, Decode::object(&Customer::fromJson))).data;
}

QCoro::Task<QByteArray> ShopRepository::poster(PosterFormat format, AppLanguage language) {
    QueryParams params;
    params.emplace_back(QStringLiteral("format"), posterFormatWord(format));
    params.emplace_back(QStringLiteral("lang"), languageCode(language));
    QByteArray bytes = co_await api_->bytes(QStringLiteral("/me/shop-poster.pdf"), std::move(params));
    // A reply can succeed and still not be a PDF; throwing here keeps such bytes from reaching the
    // caller as a poster.
    if (!isPdfBytes(bytes)) throw ApiException::invalidResponse();
    co_return bytes;
}

const fw::Provider<std::shared_ptr<ShopRepository>> shopRepositoryProvider(
    "shopRepositoryProvider",
    [](fw::Ref& ref) {
        AccountScope::watchAccount(ref);
        return std::make_shared<ShopRepository>(ref.watch(apiClientProvider));
    },
    fw::Lifetime::Kept);
