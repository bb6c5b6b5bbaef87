/*
 * Small builders that share one pattern: create a child object, give it a RectTransform, add the
 * visible components and return the part a caller is likely to change. Most place the widget from
 * a Place, while canvas, layer and dial stretch over their parent. Larger pieces are made from
 * smaller ones: a panel or button adds its own label, and dialog combines a layer, a panel and a
 * column of buttons.
 */
#include "content/ui/ui_kit.h"

#include "engine/ui/canvas.h"

namespace content::ui {

namespace {

// Adds the RectTransform itself, so call it once on a new object. As an example, anchor {1, 0.5},
// position {-20, 0} and width 300 in a parent 680 wide puts the right edge at 660 and the left at
// 360.
bl::RectTransform& placeOn(bl::GameObject& o, Place place) {
    auto& rt = o.addComponent<bl::RectTransform>();
    rt.place(place.anchor, place.position, place.size);
    return rt;
}

}  // namespace

bl::GameObject& canvas(bl::World& world, const std::string& name, int sortingOrder) {
    bl::GameObject& o = world.createObject(name);
    o.addComponent<bl::Canvas>().sortingOrder = sortingOrder;
    o.addComponent<bl::RectTransform>().stretch();
    o.addComponent<bl::CanvasGroup>();
    return o;
}

bl::GameObject& layer(bl::GameObject& parent, const std::string& name) {
    bl::GameObject& o = parent.world().createObject(name, &parent.transform());
    o.addComponent<bl::RectTransform>().stretch();
    return o;
}

bl::GameObject& rect(bl::GameObject& parent, const std::string& name, Place place,
                     bl::Color color) {
    bl::GameObject& o = parent.world().createObject(name, &parent.transform());
    placeOn(o, place);
    // A fully transparent colour means no Image at all. A coloured rectangle is decoration, so it
    // must not catch touches meant for widgets behind it.
    if (color.a > 0) {
        auto& img = o.addComponent<bl::Image>();
        img.color = color;
        img.raycastTarget = false;
    }
    return o;
}

bl::GameObject& panel(bl::GameObject& parent, const std::string& name, Place place,
                      const std::string& title) {
    bl::GameObject& o = parent.world().createObject(name, &parent.transform());
    placeOn(o, place);
    auto& bg = o.addComponent<bl::Image>();
    bg.color = palette::panel;
    bg.sprite = "panel";
    o.addComponent<bl::CanvasGroup>();
    if (!title.empty()) {
        // The title leaves 20 units free on each side: a panel 720 wide gets a row of 680, from 18
        // to 74 below the top edge.
        label(o, "Title", title, {{0.5f, 0}, {0, 18}, {place.size.x - 40, 56}}, 38, palette::gold);
    }
    return o;
}

bl::Text& label(bl::GameObject& parent, const std::string& name, const std::string& text,
                Place place, float fontSize, bl::Color color, bl::TextAlign align) {
    bl::GameObject& o = parent.world().createObject(name, &parent.transform());
    placeOn(o, place);
    auto& t = o.addComponent<bl::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = align;
    return t;
}

bl::Image& image(bl::GameObject& parent, const std::string& name, Place place, bl::Color color,
                 const std::string& sprite) {
    bl::GameObject& o = parent.world().createObject(name, &parent.transform());
    placeOn(o, place);
    auto& img = o.addComponent<bl::Image>();
    img.color = color;
    img.sprite = sprite;
    return img;
}

bl::Button& button(bl::GameObject& parent, const std::string& name, const std::string& caption,
                   Place place, bl::Color color, float fontSize) {
    bl::GameObject& o = parent.world().createObject(name, &parent.transform());
    placeOn(o, place);
    auto& img = o.addComponent<bl::Image>();
    img.color = color;
    img.sprite = "button";
    auto& b = o.addComponent<bl::Button>();
    if (!caption.empty()) {
        // The caption is a child label as tall as the button and 12 units narrower, 6 on each
        // side. An empty caption creates no "Label" child, so do not look one up on such a button.
        label(o, "Label", caption, {{0.5f, 0.5f}, {0, 0}, {place.size.x - 12, place.size.y}},
              fontSize);
    }
    return b;
}

bl::Slider& slider(bl::GameObject& parent, const std::string& name, Place place, float value) {
    bl::GameObject& o = parent.world().createObject(name, &parent.transform());
    placeOn(o, place);
    auto& track = o.addComponent<bl::Image>();
    track.color = {0.25f, 0.30f, 0.40f, 1};
    track.sprite = "slider";
    auto& s = o.addComponent<bl::Slider>();
    // Sets the starting value without raising a change notification.
    s.setValueWithoutNotify(value);
    return s;
}

bl::Image& dial(bl::GameObject& parent, const std::string& name) {
    bl::GameObject& o = parent.world().createObject(name, &parent.transform());
    o.addComponent<bl::RectTransform>().stretch();
    auto& img = o.addComponent<bl::Image>();
    img.color = palette::dial;
    img.sprite = "dial";
    img.fillMethod = bl::FillMethod::Radial360;
    // The dial covers its whole parent, so if it took touches, a button underneath could not be
    // pressed.
    img.raycastTarget = false;
    return img;
}

Dialog dialog(bl::GameObject& parent, const DialogLayout& layout) {
    bl::GameObject& dim = layer(parent, layout.name);
    // Unlike in rect(), raycastTarget is not cleared here; this image is what keeps touches from
    // the screen behind.
    dim.addComponent<bl::Image>().color = {0.01f, 0.02f, 0.05f, layout.shade};
    bl::GameObject& box = panel(dim, "Box", {{0.5f, 0.5f}, {0, 0}, layout.size}, layout.title);
    // The offset of the first button. The title row ends at 74, so buttons start at 96; a message
    // row ends at 110 and moves them down to 130.
    float top = 96;
    if (layout.message) {
        label(box, "Message", layout.message, {{0.5f, 0}, {0, 70}, {layout.size.x - 40, 40}}, 26,
              palette::dim);
        top = 130;
    }
    // Dialog has reference members, so it can be built only after both objects exist and cannot be
    // assigned to later. The button pointers do not own anything.
    Dialog d{dim, box, {}};
    for (std::size_t i = 0; i < layout.choices.size(); ++i) {
        const DialogChoice& c = layout.choices[i];
        // Buttons are 76 high and 92 apart, which leaves gaps of 16. With a message, three of them
        // start at 130, 222 and 314 and end at 390. The box does not grow with the list, so
        // layout.size must allow for it.
        const float y = top + 92.0f * static_cast<float>(i);
        d.choices.push_back(
            &button(box, c.name, c.caption, {{0.5f, 0}, {0, y}, {380, 76}}, c.colour, 30));
    }
    dim.setActive(false);
    return d;
}

}  // namespace content::ui
