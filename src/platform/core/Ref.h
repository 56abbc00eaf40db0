/*
 * Lets code hold pointers to engine objects that read as null once the object is gone. An Object
 * owns a shared Life flag, and a Ref keeps the raw pointer beside a share of that flag. Ref::get
 * checks the flag before handing out the pointer; the Life itself stays allocated while a Ref
 * still holds it.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace mw {

// Shared by an engine object and every reference to it; cleared when the object's
// destruction takes effect, so a reference never dangles.
struct Life {
    bool alive = true;
};

class Object {
  public:
    Object() : life_(std::make_shared<Life>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<Life>& life() const { return life_; }
    bool alive() const { return life_->alive; }

  protected:
    // Makes references read null while the object's memory still exists, ahead of the destructor.
    void kill() { life_->alive = false; }

  private:
    std::shared_ptr<Life> life_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}
    Ref(T& p) : Ref(&p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.get()), life_(ptr_ ? ptr_->life() : nullptr) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Compares through get(), so references to two different dead objects are equal, and both
    // equal null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace mw
