/*
 * Draws the interface each frame from the canvases' live components into one ImGui draw list.
 * paint walks each canvas in paint order and hands images to image, captions to text and the
 * moving parts of controls to control; the focus ring and open dropdown lists follow once the
 * canvas's graphics are done. A Context carries the list, canvas scale, current opacity, mouse and
 * time to the drawing methods, so scale and alpha must be set before they are called. Strings
 * shown by text, controls and lists all end in label, which wraps and aligns them.
 */
#include "app/ui/ui_painter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <imgui.h>
#include <imgui_internal.h>

#include "app/ui/cover_fold.h"
#include "app/ui/dropdown_list.h"
#include "app/ui/picture_set.h"
#include "app/ui/shapes.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "packages/minimap/minimap_view.h"

namespace bl::app {

namespace {

constexpr Color kAccent = Color::hex(0x3d8bff);
constexpr Color kTrack = Color::hex(0x1b2436);
constexpr Color kWhite = Color::white();
constexpr float kPi = mathf::pi;

Color greyed(Color c) {
    // Brightness is squeezed into a narrow band so disabled controls look alike whatever their
    // colour: black becomes 0.35 grey and white 0.65. Opacity drops to 65 percent as well.
    float y = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
    float g = 0.35f + y * 0.3f;
    return {g, g, g, c.a * 0.65f};
}

// The part of a rectangle swept clockwise (or not) from twelve o'clock by `fill` of a turn.
void pie(ImDrawList& l, const Rect& r, float fill, bool clockwise, ImU32 color, bool round) {
    if (fill <= 0) return;
    ImVec2 c{r.x + r.width / 2, r.y + r.height / 2};
    float hw = r.width / 2, hh = r.height / 2, radius = std::min(hw, hh);
    // Steps grow with the sweep, 64 for a full turn: a quarter gives 16 steps and 17 rim points.
    // At least two keep a thin slice valid.
    int steps = std::max(2, static_cast<int>(std::ceil(fill * 64)));
    std::vector<ImVec2> rim;
    for (int i = 0; i <= steps; ++i) {
        float a = -kPi / 2 + (clockwise ? 1.0f : -1.0f) * fill * 2 * kPi * static_cast<float>(i) /
                                 static_cast<float>(steps);
        float dx = std::cos(a), dy = std::sin(a);
        // Distance from the centre to the rim along this ray. For a box it is the nearer of the
        // vertical and horizontal sides; a ray almost parallel to one pair of sides ignores that
        // pair, which avoids dividing by zero.
        float t = round ? radius
                        : std::min(std::fabs(dx) > 1e-5f ? hw / std::fabs(dx) : FLT_MAX,
                                   std::fabs(dy) > 1e-5f ? hh / std::fabs(dy) : FLT_MAX);
        rim.push_back({c.x + dx * t, c.y + dy * t});
    }
    Shapes::fan(l, c, rim, color, false);
}

// A police shield with a star on it.
void badge(ImDrawList& l, const Rect& r, Color c, float alpha, float scale) {
    auto at = [&](float x, float y) { return ImVec2{r.x + r.width * x, r.y + r.height * y}; };
    std::vector<ImVec2> shield = {at(0.14f, 0.1f), at(0.5f, 0.02f), at(0.86f, 0.1f),
                                  at(0.9f, 0.42f)};
    // The lower sides curve in to the point.
    for (int i = 1; i <= 12; ++i) {
        // A quadratic curve from (0.9, 0.42) to the tip at (0.5, 0.99), pulled towards (0.88,
        // 0.8). Halfway, at t = 0.5, it passes through (0.79, 0.7525).
        float t = static_cast<float>(i) / 12;
        float x = (1 - t) * (1 - t) * 0.9f + 2 * (1 - t) * t * 0.88f + t * t * 0.5f;
        float y = (1 - t) * (1 - t) * 0.42f + 2 * (1 - t) * t * 0.8f + t * t * 0.99f;
        shield.push_back(at(x, y));
    }
    // Mirrors the right side onto the left, walking back up so the outline keeps one direction.
    // Curve point i sits at index 3 + i, after the four corners; point 12 is the tip on the centre
    // line and is not repeated.
    for (int i = 11; i >= 1; --i) {
        ImVec2 p = shield[static_cast<std::size_t>(3 + i)];
        shield.push_back({r.x + r.width - (p.x - r.x), p.y});
    }
    shield.push_back(at(0.1f, 0.42f));
    // The fill's vertices start here. They must be shaded before the outline is added, or the
    // gradient would recolour the outline too.
    int first = l.VtxBuffer.Size;
    l.AddConvexPolyFilled(shield.data(), static_cast<int>(shield.size()), Shapes::col(c, alpha));
    ImGui::ShadeVertsLinearColorGradientKeepAlpha(
        &l, first, l.VtxBuffer.Size, at(0.5f, 0), at(0.5f, 1),
        Shapes::col(Shapes::lighten(c, 0.25f), alpha), Shapes::col(Shapes::darken(c, 0.3f), alpha));
    l.AddPolyline(shield.data(), static_cast<int>(shield.size()),
                  Shapes::col(Shapes::lighten(c, 0.75f), alpha * 0.95f), ImDrawFlags_Closed,
                  4 * scale);
    // A five-pointed gold star.
    ImVec2 centre = at(0.5f, 0.47f);
    float outer = std::min(r.width, r.height) * 0.24f, inner = outer * 0.42f;
    std::vector<ImVec2> star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up because y grows downwards. Even ones
        // are tips and odd ones notches, which makes the outline concave, so it is filled as a fan
        // and not as a convex polygon.
        float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        float rad = i % 2 ? inner : outer;
        star.push_back({centre.x + std::cos(a) * rad, centre.y + std::sin(a) * rad});
    }
    Shapes::fan(l, centre, star, Shapes::col(Color::hex(0xffd24a), alpha), true);
}

void coin(ImDrawList& l, const Rect& r, Color c, float alpha) {
    ImVec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    float rad = std::min(r.width, r.height) / 2;
    // Exactly white counts as untinted and gets the stock gold; another colour is used as given.
    // gem treats white the same way with its blue.
    Color gold = c == kWhite ? Color::hex(0xf5c542) : c;
    l.AddCircleFilled(centre, rad, Shapes::col(Shapes::darken(gold, 0.25f), alpha), 40);
    l.AddCircleFilled(centre, rad * 0.86f, Shapes::col(gold, alpha), 40);
    l.AddCircle(centre, rad * 0.62f, Shapes::col(Shapes::lighten(gold, 0.45f), alpha), 40,
                rad * 0.08f);
}

void gem(ImDrawList& l, const Rect& r, Color c, float alpha) {
    Color blue = c == kWhite ? Color::hex(0x39c6f4) : c;
    auto at = [&](float x, float y) { return ImVec2{r.x + r.width * x, r.y + r.height * y}; };
    ImVec2 points[] = {at(0.25f, 0.12f), at(0.75f, 0.12f), at(0.96f, 0.38f), at(0.5f, 0.95f),
                       at(0.04f, 0.38f)};
    int first = l.VtxBuffer.Size;
    l.AddConvexPolyFilled(points, 5, Shapes::col(blue, alpha));
    // Shades along the diagonal, light at the box's top left and dark at its bottom right. The
    // line added afterwards keeps its own colour.
    ImGui::ShadeVertsLinearColorGradientKeepAlpha(&l, first, l.VtxBuffer.Size, at(0, 0), at(1, 1),
                                                  Shapes::col(Shapes::lighten(blue, 0.5f), alpha),
                                                  Shapes::col(Shapes::darken(blue, 0.35f), alpha));
    l.AddLine(at(0.04f, 0.38f), at(0.96f, 0.38f),
              Shapes::col(Shapes::lighten(blue, 0.7f), alpha * 0.8f), 2);
}

// Cracked glass: rays from an impact point left of the middle, joined by two broken rings.
// The same picture every time, so screenshots compare.
void cracks(ImDrawList& l, const Rect& r, Color c, float alpha, float scale) {
    constexpr int kRays = 11;
    const ImVec2 hit{r.x + r.width * 0.38f, r.y + r.height * 0.42f};
    const float reach = std::max(r.width, r.height) * 0.75f;
    ImVec2 inner[kRays], outer[kRays];
    for (int i = 0; i < kRays; ++i) {
        // Uneven angles and lengths, from a fixed table of wobbles.
        const float wobble = static_cast<float>((i * 7) % 5) / 5.0f;
        // The wobble runs through 0, 0.4, 0.8, 0.2 and 0.6, so a ray is turned by at most 0.48 of
        // the spacing. Rays therefore stay in angular order, and the rings joining neighbours do
        // not cross themselves.
        const float angle = 2 * kPi * (static_cast<float>(i) + wobble * 0.6f) / kRays;
        const ImVec2 dir{std::cos(angle), std::sin(angle)};
        const float near = reach * (0.1f + 0.05f * wobble);
        const float mid = reach * (0.28f + 0.1f * wobble);
        inner[i] = {hit.x + dir.x * near, hit.y + dir.y * near};
        outer[i] = {hit.x + dir.x * mid, hit.y + dir.y * mid};
        const ImVec2 end{hit.x + dir.x * reach * (0.6f + 0.4f * wobble),
                         hit.y + dir.y * reach * (0.6f + 0.4f * wobble)};
        l.AddLine(hit, end, Shapes::col(c, alpha), (2.2f - wobble) * scale);
    }
    for (int i = 0; i < kRays; ++i) {
        const int next = (i + 1) % kRays;
        l.AddLine(inner[i], inner[next], Shapes::col(c, alpha * 0.9f), 1.6f * scale);
        // Leaves out the outer segments after rays 2, 5 and 8, so that ring looks broken while the
        // inner one is closed.
        if (i % 3 != 2)
            l.AddLine(outer[i], outer[next], Shapes::col(c, alpha * 0.7f), 1.2f * scale);
    }
    l.AddCircleFilled(hit, 6 * scale, Shapes::col(c, alpha), 16);
}

// The share of a line's spare width that goes to its left: 0, 0.5 or 1. alignY does the same for
// the height above the text, and label multiplies both by the free space.
float alignX(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::Left:
        case TextAlign::BottomLeft:
            return 0;
        case TextAlign::Top:
        case TextAlign::Center:
        case TextAlign::Bottom:
            return 0.5f;
        default:
            return 1;
    }
}

float alignY(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::Top:
        case TextAlign::TopRight:
            return 0;
        case TextAlign::Left:
        case TextAlign::Center:
        case TextAlign::Right:
            return 0.5f;
        default:
            return 1;
    }
}

// How far a pressed button (and its caption) sinks, in canvas units.
constexpr float kPressDepth = 3;

// A caption sinks with the button it sits on while the button is held.
bool sinks(const GameObject& o) {
    // The object itself is asked before its parent, and the first one with a Button decides.
    // Ancestors further up are not looked at, so a caption nested deeper does not sink.
    const GameObject* both[] = {&o, o.parent()};
    for (const GameObject* x : both) {
        if (!x) continue;
        if (const Button* b = x->getComponent<Button>()) return b->isPressed();
    }
    return false;
}

}  // namespace

void UiPainter::paint(Engine& engine, ImDrawList& list) {
    UiSystem& ui = engine.ui();
    Context c{&list, 1, 1, engine.input().mousePosition(),
              static_cast<float>(engine.time().unscaledTime())};
    // One folder serves all the canvases in the order they are painted, and finish is called only
    // after the last one.
    CoverFold covers(list, ui.screenSize());
    for (Canvas* canvas : ui.canvases()) {
        c.scale = ui.scale(*canvas);
        std::vector<const Dropdown*> open;
        const Rect* ringed = nullptr;
        Rect focusRect;
        for (Graphic* g : ui.paintOrder(*canvas)) {
            const GameObject& o = g->gameObject();
            const RectTransform* rt = o.getComponent<RectTransform>();
            if (!rt) continue;
            c.alpha = ui.alpha(o);
            if (c.alpha <= 0.001f) continue;
            Rect r = ui.screenRect(*rt);
            // r lasts for a single pass of the loop, so the ring's rectangle is copied out and
            // ringed points at the copy. Both start afresh for each canvas, so a canvas without
            // the focused object gets no ring.
            if (&o == ui.focused()) {
                focusRect = r;
                ringed = &focusRect;
            }
            const Selectable* sel = o.getComponent<Selectable>();
            const auto* img = dynamic_cast<const Image*>(g);
            // A plain image is a bare rectangle of g->color: no sprite, no fill cutting it short
            // and no control. Controls are left out because image shifts their colour when they
            // are hovered, pressed or disabled, so g->color may not be what appears.
            const bool plain = img && img->sprite.empty() && !sel &&
                               (img->fillMethod == FillMethod::None || img->fillAmount() >= 1);
            const bool fills = img && (plain || PictureSet::fillsBox(img->sprite));
            // A true answer skips all drawing for this graphic. The call comes after the
            // visibility tests, so objects without a RectTransform or nearly transparent ones are
            // not passed to the folder.
            if (covers.fold(r, g->color, c.alpha, fills, plain && foldCovers_)) continue;
            if (img) {
                image(c, *img, r, sel);
                // The control's own parts go over the first picture of its object.
                if (sel && o.getComponent<Image>() == img) control(c, *sel, r);
            } else if (const auto* t = dynamic_cast<const Text*>(g)) {
                text(c, *t, r);
            }
            if (const auto* d = dynamic_cast<const Dropdown*>(sel); d && d->expanded) {
                // Lists wait until the canvas's other graphics are drawn, or later siblings would
                // cover them. An object with several graphics reaches this point more than once,
                // and the search keeps its list from being drawn twice.
                if (std::find(open.begin(), open.end(), d) == open.end()) open.push_back(d);
            }
        }
        // The keyboard's and gamepad's focus, over its canvas and under the ones above it.
        if (ringed) focusRing(c, *ringed);
        for (const Dropdown* d : open) {
            // The context still holds the opacity of the last graphic painted, so it is set again
            // for each list.
            c.alpha = ui.alpha(d->gameObject());
            dropdownList(c, engine, *d);
        }
    }
    foldedCovers_ = covers.finish();
}

void UiPainter::focusRing(const Context& c, const Rect& r) {
    const float s = c.scale;
    // Swings between 0 and 1 about every 1.26 seconds. The ring lies 5 to 7 canvas units outside
    // the control, as the negative inset grows the rectangle, and its opacity moves between 0.75
    // and 1 in step.
    const float pulse = 0.5f + 0.5f * std::sin(c.time * 5);
    const Rect outer = Shapes::inset(r, -(5 + 2 * pulse) * s);
    const float radius = std::min(outer.height * 0.35f, 26 * s);
    c.list->AddRect(Shapes::lo(Shapes::moved(outer, 0, 2 * s)),
                    Shapes::hi(Shapes::moved(outer, 0, 2 * s)), Shapes::col(Color{0, 0, 0, 0.35f}),
                    radius, 0, 5 * s);
    c.list->AddRect(Shapes::lo(outer), Shapes::hi(outer),
                    Shapes::col(Color::hex(0xffd24a), 0.75f + 0.25f * pulse), radius, 0, 4 * s);
}

bool UiPainter::drawsPicture(std::string_view sprite) {
    // These names mirror the branches in image, with the empty one for the plain rectangle. A
    // picture added there needs its name here too, or this will answer false for something that is
    // drawn.
    static constexpr std::string_view kOwn[] = {"",       "minimap", "dial",   "panel",
                                                "button", "badge",   "slider", "circle",
                                                "cracks", "coin",    "gem"};
    return std::find(std::begin(kOwn), std::end(kOwn), sprite) != std::end(kOwn) ||
           PictureSet::knows(sprite);
}

void UiPainter::image(const Context& c, const Image& img, const Rect& box,
                      const Selectable* control) {
    ImDrawList& l = *c.list;
    float s = c.scale;
    Color color = img.color;
    bool isPressed = control && control->isPressed();
    bool disabled = control && !control->isInteractable();
    bool hovered = control && !disabled && box.contains(c.mouse);
    // Only one state tints the picture: disabled wins over pressed, and pressed over hovered. The
    // tint is applied before a sprite is chosen, so all the branches that use color share it.
    if (disabled) {
        color = greyed(color);
    } else if (isPressed) {
        color = Shapes::darken(color, 0.18f);
    } else if (hovered) {
        color = Shapes::lighten(color, 0.08f);
    }
    float a = c.alpha;
    const std::string& sprite = img.sprite;
    float fill = img.fillAmount();
    bool radial = img.fillMethod == FillMethod::Radial360;
    // Leaves before the clip rectangle is pushed. A return added between the push and the pop at
    // the end would leave the list clipped for whatever is drawn next.
    if (radial && fill <= 0) return;

    bool clipped =
        img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical;
    // Straight fills cut the finished picture and do not squeeze it. Horizontal keeps the left
    // part; vertical keeps the bottom, so at 0.25 a box 100 high has its clip start 75 down and
    // stand 25 high. The clip is intersected with the one already in force.
    if (clipped) {
        Rect keep = box;
        if (img.fillMethod == FillMethod::Horizontal) keep.width *= fill;
        if (img.fillMethod == FillMethod::Vertical) {
            keep.y += box.height * (1 - fill);
            keep.height *= fill;
        }
        l.PushClipRect(Shapes::lo(keep), Shapes::hi(keep), true);
    }

    if (sprite == "minimap") {
        if (const auto* view = img.gameObject().getComponent<minimap::MinimapView>()) {
            minimap_.paint(l, *view, box, s, a);
        }
    } else if (sprite == "dial") {
        ImVec2 centre{box.x + box.width / 2, box.y + box.height / 2};
        float radius = std::min(box.width, box.height) / 2;
        float thick = std::max(3.0f, radius * 0.16f);
        // A stroke is centred on its radius, so half the thickness is taken off to keep the ring
        // inside the box. This faint full ring is the track beneath the filled arc.
        l.AddCircle(centre, radius - thick / 2, Shapes::col(color, a * 0.25f), 48, thick);
        if (radial) {
            // The arc starts at twelve o'clock. Clockwise at 0.25 it runs from -90 to 0 degrees,
            // ending at three o'clock, in 16 segments; short arcs still get 8.
            float dir = img.fillClockwise ? 1.0f : -1.0f;
            l.PathArcTo(centre, radius - thick / 2, -kPi / 2, -kPi / 2 + dir * fill * 2 * kPi,
                        std::max(8, static_cast<int>(fill * 64)));
            l.PathStroke(Shapes::col(color, a), ImDrawFlags_None, thick);
        } else {
            l.AddCircle(centre, radius - thick / 2, Shapes::col(color, a), 48, thick);
        }
    } else if (radial) {
        // This test comes before the remaining sprite names, so with a radial fill they are drawn
        // as a flat sweep of color and not as their picture. Only circle and coin get a round rim;
        // others reach the edges of the box.
        pie(l, box, fill, img.fillClockwise, Shapes::col(color, a),
            sprite == "circle" || sprite == "coin");
    } else if (sprite == "panel") {
        float radius = 20 * s;
        // Layers go from back to front: the shadow, the shaded body, then an edge inset by one
        // unit. The shadow's opacity includes the panel's own, so a faint panel does not cast a
        // full shadow.
        l.AddRectFilled(Shapes::lo(Shapes::moved(box, 0, 6 * s)),
                        Shapes::hi(Shapes::moved(box, 0, 6 * s)),
                        Shapes::col(Color{0, 0, 0, 0.35f}, a * color.a), radius);
        Shapes::gradientRect(l, box, radius, Shapes::lighten(color, 0.06f),
                             Shapes::darken(color, 0.08f), a);
        Color edge{0.35f + color.r * 0.3f, 0.55f + color.g * 0.3f, 1.0f, 0.55f};
        l.AddRect(Shapes::lo(Shapes::inset(box, s)), Shapes::hi(Shapes::inset(box, s)),
                  Shapes::col(edge, a), radius, 0, 2 * s);
    } else if (sprite == "button") {
        float depth = kPressDepth * s;
        float radius = std::min(box.height * 0.3f, 22 * s);
        // A held button moves down by the depth of its lip, and the lip and shadow are left out,
        // so it seems pushed flat. text moves the caption by the same kPressDepth, which keeps the
        // two together.
        Rect body = isPressed ? Shapes::moved(box, 0, depth) : box;
        Color lip = Shapes::darken(color, 0.45f);
        if (!isPressed) {
            l.AddRectFilled(Shapes::lo(Shapes::moved(box, 0, depth + 3 * s)),
                            Shapes::hi(Shapes::moved(box, 0, depth + 3 * s)),
                            Shapes::col(Color{0, 0, 0, 0.3f}, a * color.a), radius);
            l.AddRectFilled(Shapes::lo(Shapes::moved(box, 0, depth)),
                            Shapes::hi(Shapes::moved(box, 0, depth)), Shapes::col(lip, a), radius);
        }
        Shapes::gradientRect(l, body, radius, Shapes::lighten(color, 0.22f),
                             Shapes::darken(color, 0.06f), a);
        l.AddRect(Shapes::lo(Shapes::inset(body, 1.5f * s)),
                  Shapes::hi(Shapes::inset(body, 1.5f * s)),
                  Shapes::col(Color{1, 1, 1, 0.22f}, a * color.a), radius, 0, 1.5f * s);
    } else if (sprite == "badge") {
        badge(l, box, color, a, s);
    } else if (sprite == "slider") {
        // A track taller than wide stands upright.
        const bool upright = box.height > box.width;
        // The same thickness rule as in control, at most 14 units, so the filled part drawn there
        // lies exactly over this track when both get the same rectangle.
        float h = std::min(upright ? box.width : box.height, 14 * s);
        Rect track = upright ? Rect{box.x + (box.width - h) / 2, box.y, h, box.height}
                             : Rect{box.x, box.y + (box.height - h) / 2, box.width, h};
        l.AddRectFilled(Shapes::lo(track), Shapes::hi(track), Shapes::col(color, a), h / 2);
    } else if (sprite == "circle") {
        l.AddCircleFilled({box.x + box.width / 2, box.y + box.height / 2},
                          std::min(box.width, box.height) / 2, Shapes::col(color, a), 48);
    } else if (sprite == "cracks") {
        cracks(l, box, color, a, s);
    } else if (sprite == "coin") {
        coin(l, box, color, a);
    } else if (sprite == "gem") {
        gem(l, box, color, a);
    } else if (PictureSet::draw(
                   l, sprite, box,
                   {color, a, s, img.gameObject().transform().localEulerAngles().z, c.time})) {
    } else if (sprite.empty()) {
        l.AddRectFilled(Shapes::lo(box), Shapes::hi(box), Shapes::col(color, a));
    } else {
        // Reached when no branch above knew the name and PictureSet::draw, which is called as a
        // condition, answered false. A rounded box in the image's colour stands in.
        l.AddRectFilled(Shapes::lo(box), Shapes::hi(box), Shapes::col(color, a), 10 * s);
    }
    if (clipped) l.PopClipRect();
}

void UiPainter::control(const Context& c, const Selectable& sel, const Rect& r) {
    ImDrawList& l = *c.list;
    float s = c.scale, a = c.alpha;
    bool disabled = !sel.isInteractable();
    float dim = disabled ? 0.5f : 1.0f;
    if (const auto* slider = dynamic_cast<const Slider*>(&sel)) {
        // Clamped so the knob and filled part stay on the track. An upright slider fills from the
        // bottom: at 0.25 on a track 100 high, the fill starts 75 down and the knob's centre sits
        // there too.
        float t = mathf::clamp01(slider->normalizedValue());
        const bool upright = slider->direction == Slider::Direction::BottomToTop;
        float h = std::min(upright ? r.width : r.height, 14 * s);
        // The filled part of the track, from its start to the knob.
        Rect done = upright
                        ? Rect{r.x + (r.width - h) / 2, r.y + r.height * (1 - t), h, r.height * t}
                        : Rect{r.x, r.y + (r.height - h) / 2, r.width * t, h};
        if (done.width > 0 && done.height > 0) {
            Shapes::gradientRect(l, done, h / 2, Shapes::lighten(kAccent, 0.2f), kAccent, a * dim);
        }
        float knob = std::min((upright ? r.width : r.height) * 0.5f, 16 * s);
        ImVec2 at = upright ? ImVec2{r.x + r.width / 2, r.y + r.height * (1 - t)}
                            : ImVec2{r.x + r.width * t, r.y + r.height / 2};
        l.AddCircleFilled({at.x, at.y + 2 * s}, knob, Shapes::col(Color{0, 0, 0, 0.35f}, a), 32);
        l.AddCircleFilled(
            at, knob, Shapes::col(slider->isPressed() ? Shapes::lighten(kAccent, 0.6f) : kWhite, a),
            32);
        l.AddCircle(at, knob, Shapes::col(kAccent, a * dim), 32, 2.5f * s);
    } else if (const auto* toggle = dynamic_cast<const Toggle*>(&sel)) {
        // The box takes 80 percent of the height, up to 32 units. Its left margin equals the one
        // above it: in a row 40 units high, a side of 32 leaves 4 on each.
        float side = std::min(r.height, 40 * s) * 0.8f;
        Rect box{r.x + (r.height - side) / 2, r.y + (r.height - side) / 2, side, side};
        if (toggle->isOn()) {
            Shapes::gradientRect(l, box, 8 * s, Shapes::lighten(kAccent, 0.2f), kAccent, a * dim);
            ImVec2 p[] = {{box.x + side * 0.24f, box.y + side * 0.52f},
                          {box.x + side * 0.43f, box.y + side * 0.72f},
                          {box.x + side * 0.78f, box.y + side * 0.3f}};
            l.AddPolyline(p, 3, Shapes::col(kWhite, a * dim), ImDrawFlags_None, side * 0.13f);
        } else {
            l.AddRectFilled(Shapes::lo(box), Shapes::hi(box), Shapes::col(kTrack, a * 0.9f), 8 * s);
            l.AddRect(Shapes::lo(box), Shapes::hi(box), Shapes::col(Color::hex(0x8fa3c4), a * dim),
                      8 * s, 0, 2 * s);
        }
    } else if (const auto* d = dynamic_cast<const Dropdown*>(&sel)) {
        float pixels = std::min(r.height * 0.5f, 28 * s);
        // A value outside the options shows an empty caption instead of reading past the list. The
        // text area stops one row height short of the right edge, leaving a square for the arrow.
        std::string caption = d->value() >= 0 && d->value() < static_cast<int>(d->options.size())
                                  ? d->options[static_cast<std::size_t>(d->value())]
                                  : std::string();
        Rect area{r.x + 14 * s, r.y, r.width - 14 * s - r.height, r.height};
        label(c, RichText::parse(caption, pixels / s), area, pixels, kWhite, false, 0, 0.5f);
        float tri = r.height * 0.16f;
        ImVec2 m{r.x + r.width - r.height * 0.5f, r.y + r.height * 0.5f};
        if (d->expanded) {
            l.AddTriangleFilled({m.x - tri, m.y + tri * 0.6f}, {m.x + tri, m.y + tri * 0.6f},
                                {m.x, m.y - tri * 0.6f}, Shapes::col(kWhite, a * dim));
        } else {
            l.AddTriangleFilled({m.x - tri, m.y - tri * 0.6f}, {m.x + tri, m.y - tri * 0.6f},
                                {m.x, m.y + tri * 0.6f}, Shapes::col(kWhite, a * dim));
        }
    } else if (const auto* field = dynamic_cast<const InputField*>(&sel)) {
        float pixels = std::min(r.height * 0.55f, 30 * s);
        Rect area{r.x + 14 * s, r.y, r.width - 28 * s, r.height};
        bool empty = field->text().empty();
        // The run is built by hand and not through RichText::parse, so tags a player types, such
        // as <b>, appear as typed and the measured caret position matches them.
        std::vector<TextRun> runs{{empty ? field->placeholder : field->text(), {}, false, 1}};
        label(c, runs, area, pixels, empty ? Color{1, 1, 1, 0.45f} : kWhite, false, 0, 0.5f);
        if (field->focused) {
            l.AddRect(Shapes::lo(r), Shapes::hi(r), Shapes::col(kAccent, a), 10 * s, 0, 2.5f * s);
            // The caret shows for the first 0.55 of each second. Its place is measured with the
            // same font and size label uses, then held 10 units inside the right edge when the
            // text is longer than the field.
            if (std::fmod(c.time, 1.0f) < 0.55f) {
                UiFonts::Choice f = fonts_.pick(pixels, false);
                float w =
                    empty ? 0 : f.font->CalcTextSizeA(f.size, FLT_MAX, 0, field->text().c_str()).x;
                float x = std::min(area.x + w + 2 * s, r.x + r.width - 10 * s);
                l.AddLine({x, r.y + r.height * 0.22f}, {x, r.y + r.height * 0.78f},
                          Shapes::col(kWhite, a), 2 * s);
            }
        }
    }
}

void UiPainter::dropdownList(const Context& c, Engine& engine, const Dropdown& d) {
    ImDrawList& l = *c.list;
    float s = c.scale, a = c.alpha;
    std::vector<Rect> rows = DropdownList::optionRects(engine.ui(), d);
    if (rows.empty()) return;
    // Rows may run downwards or upwards from the first, so the top is the smaller y of the two
    // ends. The height assumes equal rows: three of 40 make 120.
    Rect all{rows.front().x, std::min(rows.front().y, rows.back().y), rows.front().width,
             rows.front().height * static_cast<float>(rows.size())};
    l.AddRectFilled(Shapes::lo(Shapes::moved(all, 0, 6 * s)),
                    Shapes::hi(Shapes::moved(all, 0, 6 * s)), Shapes::col(Color{0, 0, 0, 0.35f}, a),
                    12 * s);
    l.AddRectFilled(Shapes::lo(all), Shapes::hi(all), Shapes::col(Color::hex(0x111a2c), a), 12 * s);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Rect& r = rows[i];
        // The current value's highlight takes precedence over the hover one, so pointing at the
        // chosen row does not change it. The index also reads d.options below, so there must be no
        // more rows than options.
        bool chosen = static_cast<int>(i) == d.value();
        if (chosen || r.contains(c.mouse)) {
            l.AddRectFilled(Shapes::lo(Shapes::inset(r, 3 * s)),
                            Shapes::hi(Shapes::inset(r, 3 * s)),
                            Shapes::col(chosen ? kAccent : Color{1, 1, 1, 0.12f}, a), 9 * s);
        }
        float pixels = std::min(r.height * 0.5f, 28 * s);
        Rect area{r.x + 14 * s, r.y, r.width - 28 * s, r.height};
        label(c, RichText::parse(d.options[i], pixels / s), area, pixels, kWhite, chosen, 0, 0.5f);
    }
    l.AddRect(Shapes::lo(all), Shapes::hi(all), Shapes::col(Color{0.45f, 0.6f, 1, 0.6f}, a), 12 * s,
              0, 2 * s);
}

void UiPainter::text(const Context& c, const Text& t, const Rect& r) {
    if (t.text.empty()) return;
    float pixels = t.fontSize * c.scale;
    Rect box = sinks(t.gameObject()) ? Shapes::moved(r, 0, kPressDepth * c.scale) : r;
    // parse gets the size in canvas units, which <size=N> is relative to, while label gets it in
    // screen pixels. The resulting sizeScale is a ratio, so it holds in both.
    label(c, RichText::parse(t.text, t.fontSize), box, pixels, t.color, t.bold, alignX(t.alignment),
          alignY(t.alignment));
}

void UiPainter::label(const Context& c, const std::vector<TextRun>& runs, const Rect& r,
                      float pixels, Color color, bool bold, float ax, float ay) {
    // Works in three passes: cut the runs into measured words, gather them into lines, then place
    // and draw the lines. Text under one pixel is not drawn, and a missing font ends the call
    // before anything is added to the list.
    if (pixels < 1 || runs.empty()) return;
    struct Word {
        std::string text;
        UiFonts::Choice font;
        Color color;
        float width;
        bool space;
        bool newline;
    };
    std::vector<Word> words;
    for (const TextRun& run : runs) {
        UiFonts::Choice f = fonts_.pick(pixels * run.sizeScale, bold || run.bold);
        if (!f.font) return;
        // A run's own colour replaces the label's, but their opacities multiply: a run at 0.5 in a
        // label at 0.5 is drawn at 0.25, so coloured parts fade with the rest.
        Color rc = run.color
                       ? Color{run.color->r, run.color->g, run.color->b, run.color->a * color.a}
                       : color;
        std::size_t i = 0;
        const std::string& s = run.text;
        while (i < s.size()) {
            std::size_t j = i;
            bool newline = s[i] == '\n';
            bool space = s[i] == ' ';
            // Each space and each newline becomes a word of its own, and other characters gather
            // up to the next one. "ab  c" gives four words: ab, two spaces and c. Newlines keep an
            // empty text and no width.
            if (newline || space) {
                j = i + 1;
            } else {
                while (j < s.size() && s[j] != ' ' && s[j] != '\n')
                    ++j;
            }
            std::string piece = newline ? std::string() : s.substr(i, j - i);
            float w =
                piece.empty() ? 0 : f.font->CalcTextSizeA(f.size, FLT_MAX, 0, piece.c_str()).x;
            words.push_back({piece, f, rc, w, space, newline});
            i = j;
        }
    }
    // Greedy wrapping inside the rectangle's width; a word longer than a line stands alone.
    struct Line {
        std::size_t begin, end;
        float width, height;
    };
    std::vector<Line> lines;
    // Height starts at the label's size and only grows, so empty lines still take up room and a
    // line of small runs does not shrink.
    Line line{0, 0, 0, pixels};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Word& w = words[i];
        if (w.newline) {
            line.end = i;
            lines.push_back(line);
            line = {i + 1, i + 1, 0, pixels};
            continue;
        }
        // With 80 of 100 pixels used, a word 30 wide makes 110 and starts a new line. The half
        // pixel absorbs rounding, and the test for a width above zero stops an overlong word from
        // leaving an empty line before it.
        if (!w.space && line.width > 0 && line.width + w.width > r.width + 0.5f) {
            line.end = i;
            lines.push_back(line);
            line = {i, i, 0, pixels};
        }
        // Zero width means nothing has been placed yet, so spaces at the start of a line are
        // dropped by moving its beginning past them.
        if (w.space && line.width == 0) {
            line.begin = i + 1;
            continue;
        }
        line.width += w.width;
        line.height = std::max(line.height, w.font.size);
    }
    line.end = words.size();
    lines.push_back(line);
    for (Line& l : lines) {
        // Trailing spaces do not count toward alignment.
        while (l.end > l.begin && words[l.end - 1].space) {
            l.width -= words[l.end - 1].width;
            --l.end;
        }
    }
    // Uses the same 1.18 spacing as the step at the end of the drawing loop; the two must change
    // together or vertical alignment drifts.
    float total = 0;
    for (const Line& l : lines)
        total += l.height * 1.18f;
    // One 20-pixel line centred in a height of 100 totals 23.6, so y starts at 38.2 plus 1.2, or
    // 39.4. Text taller than the rectangle makes the spare height negative: centred text then
    // spills over both ends, top-aligned text only at the bottom.
    float y = r.y + (r.height - total) * ay + pixels * 0.06f;
    float shadow = std::max(1.0f, pixels * 0.05f);
    for (const Line& l : lines) {
        float x = r.x + (r.width - l.width) * ax;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const Word& w = words[i];
            // Spaces draw nothing but still move x on by their width below.
            if (!w.text.empty() && !w.space) {
                // Lowers smaller type so mixed sizes sit on roughly one baseline: a 20-pixel word
                // in a 30-pixel line moves down 8. The shadow is drawn first, under the word, and
                // its opacity follows the word's.
                float baseline = y + (l.height - w.font.size) * 0.8f;
                c.list->AddText(w.font.font, w.font.size, {x, baseline + shadow},
                                Shapes::col(Color{0, 0, 0, 0.45f * w.color.a}, c.alpha),
                                w.text.c_str());
                c.list->AddText(w.font.font, w.font.size, {x, baseline},
                                Shapes::col(w.color, c.alpha), w.text.c_str());
            }
            x += w.width;
        }
        y += l.height * 1.18f;
    }
}

}  // namespace bl::app
