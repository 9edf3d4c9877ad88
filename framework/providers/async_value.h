#pragma once
// The value of an async provider: loading, data or error. A reload keeps the previous data (and a failed
// reload keeps it too), so screens can keep showing what they had while they fetch again.
#include <QtGlobal>  // first: moc cannot parse some standard headers without it

#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace fw {

template <typename T>
class AsyncValue {
public:
    AsyncValue() = default;  // loading
    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue data(T value) {
        AsyncValue v;
        v.value_.emplace(std::move(value));
        v.loading_ = false;
        return v;
    }
    // A failure that keeps the data of an earlier build, if any.
    static AsyncValue error(std::exception_ptr error, std::optional<T> previous = std::nullopt) {
        AsyncValue v;
        v.value_ = std::move(previous);
        v.error_ = std::move(error);
        v.loading_ = false;
        return v;
    }

    // The same data and error, loading again.
    AsyncValue reloading() const {
        AsyncValue v = *this;
        v.loading_ = true;
        return v;
    }

    bool isLoading() const { return loading_; }
    bool hasValue() const { return value_.has_value(); }
    bool hasError() const { return error_ != nullptr; }
    // Loading again while showing the result of an earlier build.
    bool isRefreshing() const { return loading_ && (hasValue() || hasError()); }

    // The data (also the previous data while reloading or after a failed reload); rethrows the error when
    // there is no data.
    const T& value() const {
        if (value_) return *value_;
        if (error_) std::rethrow_exception(error_);
        throw std::logic_error("AsyncValue has no value yet");
    }
    std::optional<T> valueOrNull() const { return value_; }
    std::exception_ptr error() const { return error_; }

    bool operator==(const AsyncValue& other) const requires std::equality_comparable<T> {
        return loading_ == other.loading_ && error_ == other.error_ && value_ == other.value_;
    }

private:
    std::optional<T> value_;
    std::exception_ptr error_;
    bool loading_ = true;
};

}  // namespace fw
