#pragma once
// Checked forms for the steps that the game guards ("caught, logged, goes on"): a null object, an
// index from outside data, a division by zero. Each throws CheckError instead of running into
// undefined behaviour; the guards catch std::exception, log the step and go on.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class CheckError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace checked_detail {
[[noreturn]] inline void fail(std::string_view what, std::string_view problem) {
    std::string m(problem);
    m += ' ';
    m += what;
    throw CheckError(m);
}
}  // namespace checked_detail

// The object behind a pointer that may be empty (world objects, images, screens).
template <class T>
T& checkedRef(const std::shared_ptr<T>& p, std::string_view what = "object") {
    if (!p) checked_detail::fail(what, "null");
    return *p;
}
template <class T>
T& checkedRef(T* p, std::string_view what = "object") {
    if (!p) checked_detail::fail(what, "null");
    return *p;
}
// A back reference whose object may be gone.
template <class T>
std::shared_ptr<T> checkedLock(const std::weak_ptr<T>& w, std::string_view what = "object") {
    std::shared_ptr<T> p = w.lock();
    if (!p) checked_detail::fail(what, "gone");
    return p;
}

// A null-checked reference: a shared pointer whose every dereference checks for null.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& o) : p_(o.shared()) {}

    T* operator->() const { return &checkedRef(p_, "reference"); }
    T& operator*() const { return checkedRef(p_, "reference"); }
    explicit operator bool() const { return p_ != nullptr; }
    T* get() const { return p_.get(); }
    const std::shared_ptr<T>& shared() const { return p_; }
    void reset() { p_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    std::shared_ptr<T> p_;
};

// Element `index` of an array-like container (vector, array, string, span) indexed by outside data.
template <class C, std::integral I>
decltype(auto) checkedAt(C& c, I index, std::string_view what = "index") {
    if constexpr (std::is_signed_v<I>) {
        if (index < 0) checked_detail::fail(what, "negative");
    }
    if (static_cast<std::make_unsigned_t<I>>(index) >= static_cast<size_t>(std::size(c)))
        checked_detail::fail(what, "out of range");
    return c[static_cast<size_t>(index)];
}

// Integer division and remainder that throw on a zero divisor. The lowest value / -1 overflows and
// throws too; its remainder is 0.
template <std::signed_integral T>
T checkedDiv(T a, T b) {
    if (b == 0) checked_detail::fail("division", "zero divisor in");
    if (b == -1 && a == std::numeric_limits<T>::min()) checked_detail::fail("division", "overflow in");
    return a / b;
}
template <std::signed_integral T>
T checkedMod(T a, T b) {
    if (b == 0) checked_detail::fail("modulo", "zero divisor in");
    if (b == -1) return 0;
    return a % b;
}

// The part of a width that value is of max: a bar, a progress, a percentage or a timer drawn from a
// server number. width x value / max, exact for every 64-bit input (formed in 128 bits), rounded
// down or half to even, and kept within [0, width]; 0 when max <= 0 or width < 1.
enum class PartRounding { Down, HalfEven };
inline int32_t partOfWidth(int64_t value, int64_t max, int64_t width, PartRounding rounding = PartRounding::Down) {
    if (max <= 0 || width < 1 || value <= 0) return 0;
    const int64_t w = width < std::numeric_limits<int32_t>::max() ? width : std::numeric_limits<int32_t>::max();
    if (value >= max) return static_cast<int32_t>(w);
    const __int128 product = static_cast<__int128>(w) * value;
    __int128 part = product / max;
    const __int128 rest = product % max;
    if (rounding == PartRounding::HalfEven && (2 * rest > max || (2 * rest == max && (part & 1) != 0))) ++part;
    return static_cast<int32_t>(part);
}
