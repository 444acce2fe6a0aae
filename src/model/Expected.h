#pragma once

#include <utility>
#include <variant>

namespace kavo {

// A value or the error that prevented it. Small on purpose: the standard library's version
// trips GCC 12 when it becomes the result of a coroutine task.
template <typename E>
struct Failure {
    E error;
};

template <typename E>
Failure<std::decay_t<E>> failure(E&& error) {
    return {std::forward<E>(error)};
}

template <typename T, typename E>
class Expected {
public:
    using value_type = T;
    using error_type = E;

    Expected() = default;
    Expected(T value)
        : m_state(std::in_place_index<0>, std::move(value)) {}
    template <typename F>
    Expected(Failure<F> failure)
        : m_state(std::in_place_index<1>, std::move(failure.error)) {}

    bool has_value() const { return m_state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& operator*() & { return std::get<0>(m_state); }
    const T& operator*() const& { return std::get<0>(m_state); }
    T&& operator*() && { return std::get<0>(std::move(m_state)); }
    T* operator->() { return &std::get<0>(m_state); }
    const T* operator->() const { return &std::get<0>(m_state); }

    E& error() & { return std::get<1>(m_state); }
    const E& error() const& { return std::get<1>(m_state); }
    E&& error() && { return std::get<1>(std::move(m_state)); }

private:
    std::variant<T, E> m_state;
};

} // namespace kavo
