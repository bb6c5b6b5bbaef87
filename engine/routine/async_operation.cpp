/*
 * Ends an operation once, setting its final state before listeners run; a failure keeps the last
 * progress.
 */
#include "engine/routine/async_operation.h"

namespace bl {

void AsyncOperation::finish(bool succeeded) {
    if (done_) return;
    done_ = true;
    succeeded_ = succeeded;
    if (succeeded) progress_ = 1;
    completed.invoke();
}

}  // namespace bl
