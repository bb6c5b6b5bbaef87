/*
 * Builds the objects of the test screens out of engine widgets: a root canvas comes first, and
 * boxes, texts and buttons are then parented to it or to one another. The child helpers find the
 * world through their parent and return a reference to the part a caller may want to change
 * further. Anchors are fractions of the parent, with y growing downward, and banner positions are
 * turned into the same fractions.
 */
#include "packages/ads/overlay_widgets.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace bl::ads::overlay {

GameObject& canvas(World& world, const std::string& name, int sortingOrder) {
    GameObject& root = world.createObject(name);
    root.addComponent<Canvas>().sortingOrder = sortingOrder;
    root.addComponent<RectTransform>().stretch();
    root.addComponent<CanvasGroup>();
    // Since no scene change removes this root, whoever opens a canvas must destroy it, as
    // TestAdScreen::close and TestBannerRect::remove do.
    world.dontDestroyOnLoad(root);
    return root;
}

GameObject& box(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                Vector2 size, Color color) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.addComponent<RectTransform>().place(anchor, position, size);
    if (color.a > 0) o.addComponent<Image>().color = color;
    return o;
}

GameObject& backdrop(GameObject& parent, const std::string& name, Color color) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.addComponent<RectTransform>().stretch();
    o.addComponent<Image>().color = color;  // a raycast target: touches stop here
    return o;
}

Text& text(GameObject& parent, const std::string& name, const std::string& content, Vector2 anchor,
           Vector2 position, Vector2 size, float fontSize, Color color) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.addComponent<RectTransform>().place(anchor, position, size);
    auto& t = o.addComponent<Text>();
    t.text = content;
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

CaptionedButton button(GameObject& parent, const std::string& name, const std::string& caption,
                       Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& o = box(parent, name, anchor, position, size, kButton);
    auto& b = o.addComponent<Button>();
    // The label is as large as the button and centred on it, so the caption shares the button's
    // middle wherever the button is anchored.
    Text& label = text(o, "Label", caption, {0.5f, 0.5f}, {0, 0}, size, 26, Color::white());
    label.bold = true;
    return {b, label};
}

Vector2 anchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return {0.5f, 0};
        case AdPosition::Bottom:
            return {0.5f, 1};
        case AdPosition::TopLeft:
            return {0, 0};
        case AdPosition::TopRight:
            return {1, 0};
        case AdPosition::BottomLeft:
            return {0, 1};
        case AdPosition::BottomRight:
            return {1, 1};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    // Reached only by a value outside the cases above, which is then treated like Top.
    return {0.5f, 0};
}

}  // namespace bl::ads::overlay
