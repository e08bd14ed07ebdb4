#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace stage {

// Intrusive reference count. Objects start with a count of 1 owned by their
// creator; create() functions hand that reference to the release pool
// (autorelease), which drops it at the end of the frame unless something has
// taken its own reference meanwhile. Nothing is destroyed in the middle of a
// frame by a pool release, so a node can remove itself from inside its own
// callback.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++count_; }
    void release() {
        assert(count_ > 0);
        if (--count_ == 0)
            delete this;
    }
    // Gives the caller's reference to the release pool.
    void autorelease();
    uint32_t referenceCount() const { return count_; }

private:
    uint32_t count_ = 1;
};

// Drops the pooled references; the director calls it at the end of a frame.
void drainReleasePool();

// A smart handle that holds one reference.
template <typename T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_)
            p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <typename U> RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr o) {
        std::swap(p_, o.p_);
        return *this;
    }
    void reset() {
        if (T* p = std::exchange(p_, nullptr))
            p->release();
    }
    // Takes over a reference the caller already owns (no retain).
    static RefPtr adopt(T* p) {
        RefPtr r;
        r.p_ = p;
        return r;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

// Makes a new object whose first reference belongs to the returned handle.
template <typename T, typename... Args> RefPtr<T> make(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace stage
