#pragma once
// Small pieces every feature's read providers share: a record from its JSON, a page's records as the shared rows a
// paged list holds, and one cache of an entity store (empty without a store).
#include "app/core/lists/entity_cache.h"
#include "app/core/network/api_response.h"
#include "app/core/network/json_reader.h"

#include <memory>
#include <nlohmann/json.hpp>

template <typename T>
T readJson(const nlohmann::ordered_json& json) {
    return T::fromJson(JsonReader(json));
}

template <typename T>
ApiResponse<QList<std::shared_ptr<const T>>> rowsOf(ApiResponse<QList<T>> answer) {
    ApiResponse<QList<std::shared_ptr<const T>>> out;
    out.data.reserve(answer.data.size());
    for (auto& item : answer.data) out.data.append(std::make_shared<const T>(std::move(item)));
    out.message = std::move(answer.message);
    out.pagination = answer.pagination;
    out.meta = std::move(answer.meta);
    return out;
}

template <typename Store, typename T>
std::shared_ptr<EntityCache<T>> cacheIn(const std::shared_ptr<Store>& store, EntityCache<T> Store::*member) {
    if (!store) return nullptr;
    return std::shared_ptr<EntityCache<T>>(store, &((*store).*member));
}
