/*
 * Points the control block at the object on construction and clears it in the base destructor,
 * after derived destructors have run.
 */
#include "engine/core/object.h"

namespace bl {

Object::Object() : control_(std::make_shared<ObjectControl>()) {
    control_->object = this;
}

Object::~Object() {
    control_->object = nullptr;
}

}  // namespace bl
