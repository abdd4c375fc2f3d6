#pragma once
// Non-owning references to scene objects and components. A handle reads as empty once
// its target has been destroyed (at the end of the frame Destroy was called in), so no
// caller ever holds a dangling pointer.
#include <memory>
#include <type_traits>

namespace eng {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ptr_(other.weak()) {}

    T* get() const { return ptr_.expired() ? nullptr : ptr_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !ptr_.expired(); }
    bool empty() const { return ptr_.expired(); }
    void reset() { ptr_.reset(); }
    const std::weak_ptr<T>& weak() const { return ptr_; }

    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return empty(); }
    bool operator==(const T* p) const { return get() == p; }

    template <class U>
    Handle<U> as() const {
        return Handle<U>(std::dynamic_pointer_cast<U>(ptr_.lock()));
    }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace eng
