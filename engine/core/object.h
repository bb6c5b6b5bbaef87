#pragma once

#include <memory>

namespace bl {

class Object;

// Shared between an object and every handle to it. The object clears `object` when it is
// destroyed, so handles read as absent from then on without ever dangling.
struct ObjectControl {
    Object* object = nullptr;
};

// Base of everything a scene holds (objects and their components): what a handle can refer to.
class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::shared_ptr<ObjectControl>& control() const { return control_; }

  protected:
    Object();

  private:
    std::shared_ptr<ObjectControl> control_;
};

}  // namespace bl
