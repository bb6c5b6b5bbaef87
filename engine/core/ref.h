#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/object.h"

namespace bl {

// Thrown when a script follows a handle whose object is gone. The runtime catches it at the
// callback that followed it, logs it and carries on with the next script.
class MissingReference : public std::exception {
  public:
    explicit MissingReference(const char* typeName);
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

[[noreturn]] void throwMissingReference(const char* typeName);

// A type's readable name from typeid(...).name().
std::string demangle(const char* mangled);

// A handle to an object or component that reads as absent once it is destroyed (or was never
// set). Scripts test it before use: `if (handler) handler->ShowInterstitial();`.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : control_(p ? p->control() : nullptr) {}
    Ref(T& p) : control_(p.control()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : control_(other.control()) {}

    T* get() const {
        return control_ && control_->object ? static_cast<T*>(control_->object) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p) throwMissingReference(typeid(T).name());
        return *p;
    }

    // Same object, or both absent.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    void reset() { control_.reset(); }
    const std::shared_ptr<ObjectControl>& control() const { return control_; }

  private:
    std::shared_ptr<ObjectControl> control_;
};

}  // namespace bl
