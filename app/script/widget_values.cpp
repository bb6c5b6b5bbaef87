/*
 * Tests a component against each widget type in turn and lists what it holds as name and value
 * pairs, which a second function turns into "name=value" text. The tests are independent, not
 * alternatives, so a component that matches several adds fields from each. StateHash feeds the
 * pairs in this order, so moving a test can change the hash though the game is the same.
 */
#include "app/script/widget_values.h"

#include <cstdio>

#include "app/script/line_tokenizer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace bl::app {

std::vector<WidgetField> WidgetValues::of(const Component& c) {
    std::vector<WidgetField> out;
    if (auto* t = dynamic_cast<const Text*>(&c)) out.push_back({"text", t->text});
    if (auto* i = dynamic_cast<const Image*>(&c)) out.push_back({"fill", i->fillAmount()});
    if (auto* g = dynamic_cast<const CanvasGroup*>(&c)) {
        out.push_back({"alpha", g->alpha});
        out.push_back({"interactable", g->interactable});
    }
    if (auto* s = dynamic_cast<const Slider*>(&c)) out.push_back({"value", s->value()});
    if (auto* t = dynamic_cast<const Toggle*>(&c)) out.push_back({"on", t->isOn()});
    if (auto* d = dynamic_cast<const Dropdown*>(&c)) {
        out.push_back({"value", d->value()});
        // A value outside the list has no option text to read: with three options, -1 or 3 lists
        // the value alone.
        if (d->value() >= 0 && d->value() < static_cast<int>(d->options.size())) {
            out.push_back({"option", d->options[static_cast<std::size_t>(d->value())]});
        }
    }
    if (auto* f = dynamic_cast<const InputField*>(&c)) out.push_back({"text", f->text()});
    if (auto* s = dynamic_cast<const Selectable*>(&c)) {
        out.push_back({"interactable", s->interactable});
    }
    return out;
}

std::string WidgetValues::describe(const WidgetField& field) {
    std::string value;
    if (auto* b = std::get_if<bool>(&field.value)) {
        value = *b ? "true" : "false";
    } else if (auto* i = std::get_if<int>(&field.value)) {
        value = std::to_string(*i);
    } else if (auto* f = std::get_if<float>(&field.value)) {
        char buffer[32];
        // Six significant digits at most: 0.5 shows as "0.5" and a third as "0.333333", so two
        // decimals very close together can look alike.
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(*f));
        value = buffer;
    } else {
        // The other three types were ruled out above, so this get cannot throw for a variant that
        // holds a value.
        const std::string& text = std::get<std::string>(field.value);
        // Always quoted, so an empty text and a text of spaces show.
        value = LineTokenizer::quote(text, true);
    }
    return std::string(field.name) + "=" + value;
}

}  // namespace bl::app
