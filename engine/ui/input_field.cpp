/*
 * Filters text before storing it and notifies only when the result differs.
 */
#include "engine/ui/input_field.h"

namespace bl {

void InputField::setText(const std::string& text) {
    std::string t;
    for (char c : text) {
        // The minus is checked against the filtered text: "a-1-2" becomes "-12".
        if (contentType == ContentType::IntegerNumber && !(c >= '0' && c <= '9') &&
            !(c == '-' && t.empty())) {
            continue;
        }
        if (c == '\n' || c == '\r') continue;
        t.push_back(c);
    }
    // Cut after filtering, so dropped characters do not use up the limit.
    if (characterLimit > 0 && static_cast<int>(t.size()) > characterLimit) {
        t.resize(static_cast<std::size_t>(characterLimit));
    }
    if (t == text_) return;
    text_ = std::move(t);
    onValueChanged.invoke(text_);
}

void InputField::onPointerClick(const PointerEvent&) {
    if (isInteractable()) focused = true;
}

}  // namespace bl
