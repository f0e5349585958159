#pragma once
#include "runtime/RuntimeError.h"
#include <memory>

namespace rt {

// An object reference that may be unset ("Nothing"). Using it unset raises error 91,
// so every "on error 91, reconnect" path in the screens is real.
template <class T>
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(std::nullptr_t) {}
    ObjRef(std::shared_ptr<T> p) : p_(std::move(p)) {}
    template <class U>
    ObjRef(const ObjRef<U>& other) : p_(other.shared()) {}

    bool IsNothing() const { return !p_; }
    explicit operator bool() const { return static_cast<bool>(p_); }
    void SetNothing() { p_.reset(); }

    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    T& get() const {
        if (!p_) Raise(errObjectNotSet);
        return *p_;
    }
    const std::shared_ptr<T>& shared() const { return p_; }

    friend bool operator==(const ObjRef& a, const ObjRef& b) { return a.p_ == b.p_; }
    friend bool operator!=(const ObjRef& a, const ObjRef& b) { return a.p_ != b.p_; }

private:
    std::shared_ptr<T> p_;
};

}  // namespace rt
