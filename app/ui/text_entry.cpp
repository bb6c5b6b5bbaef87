/*
 * Routes presses, typed text and keys to input fields found in the world on each call. The focus
 * lives in the fields' own `focused` flags, so nothing is stored here and no pointer outlives a
 * call.
 */
#include "app/ui/text_entry.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace bl::app {

InputField* TextEntry::focused(Engine& engine) {
    for (InputField* f : engine.world().findObjectsOfType<InputField>()) {
        if (f->focused && f->isInteractable() && engine.ui().visible(f->gameObject())) return f;
    }
    return nullptr;
}

void TextEntry::press(Engine& engine, Vector2 screen) {
    for (InputField* f : engine.world().findObjectsOfType<InputField>(true)) {
        if (!f->focused) continue;
        const RectTransform* rt = f->getComponent<RectTransform>();
        if (rt && f->gameObject().activeInHierarchy() &&
            engine.ui().screenRect(*rt).contains(screen)) {
            continue;
        }
        // The focus goes before submit, so whatever submit sets off sees the field already
        // unfocused.
        f->focused = false;
        f->submit();
    }
}

bool TextEntry::type(Engine& engine, std::string_view text) {
    InputField* f = focused(engine);
    if (!f) return false;
    f->setText(f->text() + std::string(text));
    return true;
}

bool TextEntry::key(Engine& engine, Key key) {
    InputField* f = focused(engine);
    if (!f) return false;
    if (key == Key::Backspace && !f->text().empty()) {
        std::string t = f->text();
        // Drop one whole UTF-8 character: continuation bytes are 10xxxxxx.
        std::size_t end = t.size() - 1;
        // For "a" followed by a two-byte character, end starts at 2, steps back over the
        // continuation byte to 1, and erase leaves "a".
        while (end > 0 && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80)
            --end;
        t.erase(end);
        f->setText(t);
    } else if (key == Key::Enter) {
        f->focused = false;
        f->submit();
    } else if (key == Key::Escape) {
        f->focused = false;
    }
    // Keys without an action here are swallowed too while a field has the focus.
    return true;
}

}  // namespace bl::app
