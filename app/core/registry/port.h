#pragma once
// A function one feature asks of another, declared by the feature that calls it in a struct of its own (only
// `Port` members, each named where it is declared) and bound by the composition root. Calling one nobody bound
// throws std::logic_error naming it, instead of the empty std::function's bad_function_call.
#include <QString>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

template <typename Signature>
class Port;

template <typename R, typename... Args>
class Port<R(Args...)> {
public:
    explicit Port(const char* name) : name_(name) {}

    // Assigning a callable binds the port and keeps its name (so a struct of ports is filled member by member).
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Port> && std::is_invocable_r_v<R, F&, Args...>) Port& operator=(
        F&& f) {
        fn_ = std::forward<F>(f);
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    const char* name() const { return name_; }
    void setOwner(std::string_view owner) { owner_ = owner; }

    R operator()(Args... args) const {
        if (!fn_) throw std::logic_error(std::string(owner_) + '.' + name_ + " is not bound");
        return fn_(std::forward<Args>(args)...);
    }

private:
    const char* name_;
    std::string_view owner_ = "port";
    std::function<R(Args...)> fn_;
};

namespace port_detail {

// Converts to any member type; only used unevaluated to count a struct's members.
struct AnyMember {
    template <typename T>
    operator T() const;
};

template <typename T, typename... A>
constexpr int memberCount() {
    if constexpr (requires { T{A{}..., AnyMember{}}; }) return memberCount<T, A..., AnyMember>();
    else return static_cast<int>(sizeof...(A));
}

// The type's name as the compiler spells it in a signature ("QrPorts").
template <typename T>
constexpr std::string_view typeName() {
    constexpr std::string_view s = __PRETTY_FUNCTION__;
    constexpr auto start = s.find("T = ") + 4;
    constexpr auto end = s.find_first_of(";]", start);
    return s.substr(start, end - start);
}

}  // namespace port_detail

// Calls f with each member of a struct of ports, in declaration order.
template <typename T, typename F>
void forEachPort(T& ports, F&& f) {
    constexpr int n = port_detail::memberCount<std::remove_const_t<T>>();
    static_assert(n >= 1 && n <= 8, "a struct of ports holds 1 to 8 ports");
    if constexpr (n == 1) {
        auto& [a] = ports;
        f(a);
    } else if constexpr (n == 2) {
        auto& [a, b] = ports;
        f(a), f(b);
    } else if constexpr (n == 3) {
        auto& [a, b, c] = ports;
        f(a), f(b), f(c);
    } else if constexpr (n == 4) {
        auto& [a, b, c, d] = ports;
        f(a), f(b), f(c), f(d);
    } else if constexpr (n == 5) {
        auto& [a, b, c, d, e] = ports;
        f(a), f(b), f(c), f(d), f(e);
    } else if constexpr (n == 6) {
        auto& [a, b, c, d, e, g] = ports;
        f(a), f(b), f(c), f(d), f(e), f(g);
    } else if constexpr (n == 7) {
        auto& [a, b, c, d, e, g, h] = ports;
        f(a), f(b), f(c), f(d), f(e), f(g), f(h);
    } else {
        auto& [a, b, c, d, e, g, h, i] = ports;
        f(a), f(b), f(c), f(d), f(e), f(g), f(h), f(i);
    }
}
