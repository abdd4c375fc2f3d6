#pragma once
// Non-owning references to scene objects and components. A handle reads as empty once
// its target has been destroyed (at the end of the frame Destroy was called in, or at once
// for an immediate destroy, even while the engine keeps the memory until its pass is over),
// so no caller ever holds a dangling pointer.
#include <memory>
#include <type_traits>

namespace eng {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // `gone` is the target's own flag that turns true when its destroy hooks have run.
    Handle(const std::shared_ptr<T>& p, const bool* gone) : ptr_(p), gone_(p ? gone : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ptr_(other.weak()), gone_(other.goneFlag()) {}

    T* get() const { return alive() ? ptr_.lock().get() : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return alive(); }
    bool empty() const { return !alive(); }
    void reset() {
        ptr_.reset();
        gone_ = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return ptr_; }
    const bool* goneFlag() const { return gone_; }

    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return empty(); }
    bool operator==(const T* p) const { return get() == p; }

    template <class U>
    Handle<U> as() const {
        return Handle<U>(alive() ? std::dynamic_pointer_cast<U>(ptr_.lock()) : nullptr, gone_);
    }

private:
    // The flag lives in the target, so it is read only while the target is still there.
    bool alive() const { return !ptr_.expired() && !(gone_ && *gone_); }

    std::weak_ptr<T> ptr_;
    const bool* gone_ = nullptr;
};

}  // namespace eng
