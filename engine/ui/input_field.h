#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/selectable.h"

namespace bl {

enum class ContentType { Standard, IntegerNumber, Name };

// A line of text the player types.
class InputField : public Selectable {
  public:
    std::string placeholder;
    int characterLimit = 0;  // 0: no limit
    ContentType contentType = ContentType::Standard;
    Signal<std::string> onValueChanged;
    Signal<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Applies the limit and the content type (digits only for numbers), then notifies.
    void setText(const std::string& text);
    // The player finished typing (Enter, or the focus left).
    void submit() { onEndEdit.invoke(text_); }
    bool focused = false;

    void onPointerClick(const PointerEvent&) override;

  private:
    std::string text_;
};

}  // namespace bl
