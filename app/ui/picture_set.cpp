/*
 * Paints named pictures into an ImGui draw list from shapes worked out in code. `kPictures` ties
 * each name to either an icon function, which draws through a `Pen` on a centred unit square, or a
 * fill function, which gets the whole rectangle. `PictureSet::draw` finds the entry and calls the
 * one that is set. The larger pictures build on shared helpers for towers, glows and gradients. No
 * state is kept between calls: movement comes from the time and turn in the `Look`, and scattered
 * details from a hash that repeats each frame.
 */
#include "app/ui/picture_set.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include <imgui.h>
#include <imgui_internal.h>

#include "app/ui/shapes.h"
#include "engine/math/mathf.h"

namespace bl::app {

namespace {

constexpr float kPi = mathf::pi;

// Coordinates 0..1 on the square centred in the picture's rectangle (y down), in the image's
// colour ("ink") with a darker "shade" for the details cut into it.
struct Pen {
    // These are references, so a pen must not outlive the draw call it is made for;
    // `PictureSet::draw` makes one as a temporary.
    ImDrawList& l;
    const Rect& box;
    const PictureSet::Look& look;
    ImVec2 origin;
    float side;

    Pen(ImDrawList& list, const Rect& r, const PictureSet::Look& lk)
        : l(list), box(r), look(lk), side(std::min(r.width, r.height)) {
        // A 200 x 100 rectangle gives a side of 100 and an origin 50 pixels in from the left, so
        // icons keep their proportions in any box.
        origin = {r.x + (r.width - side) / 2, r.y + (r.height - side) / 2};
    }
    ImVec2 at(float x, float y) const { return {origin.x + side * x, origin.y + side * y}; }
    float u(float v) const { return side * v; }
    // Here `k` thins the opacity, while in `shade` it sets how far the colour is darkened and the
    // opacity stays the look's own.
    ImU32 ink(float k = 1) const { return Shapes::col(look.color, look.alpha * k); }
    ImU32 shade(float k = 0.6f) const {
        return Shapes::col(Shapes::darken(look.color, k), look.alpha);
    }
    void line(float x0, float y0, float x1, float y1, float w) const {
        l.AddLine(at(x0, y0), at(x1, y1), ink(), u(w));
    }
    // Points gather in the draw list's current path, and `PathStroke` draws and empties it. A path
    // left unfinished would run into the next shape.
    void stroke(std::initializer_list<ImVec2> unit, float w, bool closed = false) const {
        for (ImVec2 p : unit)
            l.PathLineTo(at(p.x, p.y));
        l.PathStroke(ink(), closed ? ImDrawFlags_Closed : ImDrawFlags_None, u(w));
    }
    // The outline must be convex. Concave shapes in this set are fanned from a middle point or put
    // together from several pieces.
    void fill(std::initializer_list<ImVec2> unit, ImU32 color) const {
        for (ImVec2 p : unit)
            l.PathLineTo(at(p.x, p.y));
        l.PathFillConvex(color);
    }
    void box2(float x0, float y0, float x1, float y1, float round, ImU32 color) const {
        l.AddRectFilled(at(x0, y0), at(x1, y1), color, u(round));
    }
    void disc(float x, float y, float r, ImU32 color) const {
        l.AddCircleFilled(at(x, y), u(r), color, 32);
    }
    // An arc between two angles in radians (0 along +x, growing clockwise on the screen).
    void arc(float x, float y, float r, float from, float to, float w, ImU32 color) const {
        l.PathArcTo(at(x, y), u(r), from, to, 32);
        l.PathStroke(color, ImDrawFlags_None, u(w));
    }
    // An arc ending in an arrowhead, turning clockwise when `to` > `from`.
    void arrowArc(float from, float to) const {
        const float r = 0.3f;
        arc(0.5f, 0.5f, r, from, to, 0.11f, ink());
        const float dir = to > from ? 1.0f : -1.0f;
        const ImVec2 radial{std::cos(to), std::sin(to)};
        // The tangent is the radius turned a quarter, flipped for an arc that runs anticlockwise,
        // so the head points the way the arc travels. Ending at angle 0 clockwise, the tip lies at
        // (0.8, 0.67) below a base from x = 0.66 to 0.94 at y = 0.5.
        const ImVec2 tangent{-radial.y * dir, radial.x * dir};
        const ImVec2 p{0.5f + radial.x * r, 0.5f + radial.y * r};
        fill({{p.x + tangent.x * 0.17f, p.y + tangent.y * 0.17f},
              {p.x + radial.x * 0.14f, p.y + radial.y * 0.14f},
              {p.x - radial.x * 0.14f, p.y - radial.y * 0.14f}},
             ink());
    }
    // A rectangle of `w` by `h` turned by `radians` about (x, y).
    void turnedBox(float x, float y, float w, float h, float radians, ImU32 color) const {
        const float c = std::cos(radians), s = std::sin(radians);
        // Turns an offset from the middle; with y pointing down, positive angles turn clockwise on
        // the screen.
        auto corner = [&](float dx, float dy) {
            return ImVec2{x + dx * c - dy * s, y + dx * s + dy * c};
        };
        fill({corner(-w / 2, -h / 2), corner(w / 2, -h / 2), corner(w / 2, h / 2),
              corner(-w / 2, h / 2)},
             color);
    }
};

// Stable pseudo-random numbers in 0..1 for the backdrops' windows and stars.
float hash01(int i) {
    // Unsigned multiplication wraps, so large and negative indices are well defined. The low 16
    // bits divided by 65535 give 0 to 1 with both ends possible, and index 0 gives exactly 0.
    auto x = static_cast<std::uint32_t>(i) * 2654435761u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return static_cast<float>(x & 0xffffu) / 65535.0f;
}

void chevron(const Pen& p, bool left) {
    // `a` is the x of the two open ends and `b` that of the point, so the right chevron is the
    // left one mirrored about 0.5.
    const float a = left ? 0.62f : 0.38f, b = left ? 0.3f : 0.7f;
    p.stroke({{a, 0.18f}, {b, 0.5f}, {a, 0.82f}}, 0.14f);
}

void play(const Pen& p) {
    p.fill({{0.3f, 0.18f}, {0.84f, 0.5f}, {0.3f, 0.82f}}, p.ink());
}

void back(const Pen& p) {
    p.stroke({{0.5f, 0.2f}, {0.2f, 0.5f}, {0.5f, 0.8f}}, 0.13f);
    // The shaft starts at 0.22, just inside the head's point at 0.2, so the strokes join without a
    // stub beyond the tip.
    p.line(0.22f, 0.5f, 0.84f, 0.5f, 0.13f);
}

void closeCross(const Pen& p) {
    p.line(0.22f, 0.22f, 0.78f, 0.78f, 0.14f);
    p.line(0.78f, 0.22f, 0.22f, 0.78f, 0.14f);
}

void tick(const Pen& p) {
    p.stroke({{0.16f, 0.52f}, {0.4f, 0.76f}, {0.86f, 0.26f}}, 0.14f);
}

void video(const Pen& p) {
    p.box2(0.06f, 0.26f, 0.66f, 0.74f, 0.09f, p.ink());
    p.fill({{0.68f, 0.5f}, {0.95f, 0.28f}, {0.95f, 0.72f}}, p.ink());
    // The play mark is laid over the camera's body in the darker shade, so it has to come after
    // it.
    p.fill({{0.28f, 0.37f}, {0.47f, 0.5f}, {0.28f, 0.63f}}, p.shade());
}

void user(const Pen& p) {
    p.disc(0.5f, 0.32f, 0.18f, p.ink());
    // From pi to 2 pi is the upper half of the circle, as y points down. The fill closes it with a
    // straight edge at 0.92, which makes the shoulders.
    p.l.PathArcTo(p.at(0.5f, 0.92f), p.u(0.36f), kPi, 2 * kPi, 24);
    p.l.PathFillConvex(p.ink());
}

void noAds(const Pen& p) {
    p.box2(0.27f, 0.36f, 0.73f, 0.64f, 0.05f, p.ink());
    p.fill({{0.43f, 0.42f}, {0.57f, 0.5f}, {0.43f, 0.58f}}, p.shade());
    p.arc(0.5f, 0.5f, 0.4f, 0, 2 * kPi, 0.09f, p.ink());
    // The ends of the slash lie about 0.396 from the middle, so they meet the ring of radius 0.4
    // without sticking out.
    p.line(0.22f, 0.22f, 0.78f, 0.78f, 0.09f);
}

void lock(const Pen& p) {
    // The half circle ends at x = 0.31 and 0.69, where the two short lines carry it down into the
    // body, whose top is at 0.46.
    p.arc(0.5f, 0.42f, 0.19f, kPi, 2 * kPi, 0.1f, p.ink());
    p.line(0.31f, 0.41f, 0.31f, 0.5f, 0.1f);
    p.line(0.69f, 0.41f, 0.69f, 0.5f, 0.1f);
    p.box2(0.2f, 0.46f, 0.8f, 0.9f, 0.08f, p.ink());
    p.disc(0.5f, 0.62f, 0.065f, p.shade());
    p.box2(0.47f, 0.62f, 0.53f, 0.78f, 0.02f, p.shade());
}

void car(const Pen& p) {
    p.box2(0.44f, 0.2f, 0.56f, 0.28f, 0.02f, p.ink());
    p.fill({{0.22f, 0.5f}, {0.33f, 0.28f}, {0.67f, 0.28f}, {0.81f, 0.5f}}, p.ink());
    p.box2(0.04f, 0.47f, 0.96f, 0.73f, 0.09f, p.ink());
    // The windows are cut into the cabin by painting them in shade over it.
    p.fill({{0.3f, 0.47f}, {0.37f, 0.33f}, {0.48f, 0.33f}, {0.48f, 0.47f}}, p.shade());
    p.fill({{0.53f, 0.47f}, {0.53f, 0.33f}, {0.64f, 0.33f}, {0.73f, 0.47f}}, p.shade());
    for (float x : {0.27f, 0.73f}) {
        // Each wheel is a dark disc with a small hub in ink, drawn after the body so that it
        // overlaps the lower edge.
        p.disc(x, 0.74f, 0.12f, p.shade());
        p.disc(x, 0.74f, 0.05f, p.ink());
    }
}

void bike(const Pen& p) {
    // Both wheels go first, so the frame's strokes, which end at their middles, lie on top.
    for (float x : {0.22f, 0.78f})
        p.arc(x, 0.66f, 0.17f, 0, 2 * kPi, 0.07f, p.ink());
    p.stroke({{0.22f, 0.66f}, {0.42f, 0.42f}, {0.64f, 0.42f}, {0.78f, 0.66f}}, 0.07f);
    p.stroke({{0.42f, 0.42f}, {0.5f, 0.66f}, {0.22f, 0.66f}}, 0.07f);
    p.stroke({{0.64f, 0.42f}, {0.7f, 0.26f}, {0.82f, 0.26f}}, 0.07f);
    // The tank and engine of a motorbike, not a bicycle.
    p.fill({{0.38f, 0.36f}, {0.62f, 0.36f}, {0.56f, 0.5f}, {0.44f, 0.52f}}, p.ink());
    p.box2(0.42f, 0.5f, 0.56f, 0.64f, 0.03f, p.ink());
    p.line(0.3f, 0.34f, 0.42f, 0.34f, 0.08f);
}

void trophy(const Pen& p) {
    p.fill({{0.26f, 0.14f},
            {0.74f, 0.14f},
            {0.7f, 0.42f},
            {0.58f, 0.56f},
            {0.42f, 0.56f},
            {0.3f, 0.42f}},
           p.ink());
    // The handles are half circles open towards the cup: the left one runs through pi, the right
    // one through 0.
    p.arc(0.27f, 0.3f, 0.12f, kPi / 2, 3 * kPi / 2, 0.06f, p.ink());
    p.arc(0.73f, 0.3f, 0.12f, -kPi / 2, kPi / 2, 0.06f, p.ink());
    p.box2(0.45f, 0.55f, 0.55f, 0.73f, 0, p.ink());
    p.box2(0.28f, 0.72f, 0.72f, 0.86f, 0.04f, p.ink());
}

void tilt(const Pen& p) {
    // The device and its screen share one angle, 25 degrees clockwise, so the margin between them
    // stays even.
    const float turn = 25 * kPi / 180;
    p.turnedBox(0.5f, 0.5f, 0.36f, 0.62f, turn, p.ink());
    p.turnedBox(0.5f, 0.5f, 0.26f, 0.46f, turn, p.shade());
    // The two motion arcs are half a turn apart: adding pi to -0.95 pi and -0.65 pi gives 0.05 pi
    // and 0.35 pi.
    p.arc(0.5f, 0.5f, 0.46f, -0.95f * kPi, -0.65f * kPi, 0.06f, p.ink());
    p.arc(0.5f, 0.5f, 0.46f, 0.05f * kPi, 0.35f * kPi, 0.06f, p.ink());
}

void steering(const Pen& p, float width) {
    p.arc(0.5f, 0.5f, 0.4f, 0, 2 * kPi, width, p.ink());
    p.disc(0.5f, 0.5f, 0.11f, p.ink());
    // The spokes take nine tenths of the rim's width, so one `width` sets the weight of both the
    // icon and the thinner wheel.
    p.line(0.12f, 0.5f, 0.88f, 0.5f, width * 0.9f);
    p.line(0.5f, 0.5f, 0.5f, 0.88f, width * 0.9f);
}

void star(const Pen& p, ImU32 color) {
    // The middle sits a little low because the top point reaches up by 0.47 while the two bottom
    // points reach down by only about 0.38.
    const ImVec2 centre = p.at(0.5f, 0.53f);
    std::vector<ImVec2> rim;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        // Ten points, 36 degrees apart from the top, alternate between the outer and inner radius.
        // The outline is concave, so it is fanned from the middle.
        const float r = p.u(i % 2 ? 0.2f : 0.47f);
        rim.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
    }
    Shapes::fan(p.l, centre, rim, color, true);
}

void shield(const Pen& p) {
    std::vector<ImVec2> rim = {p.at(0.16f, 0.14f), p.at(0.5f, 0.05f), p.at(0.84f, 0.14f),
                               p.at(0.84f, 0.46f)};
    for (int i = 1; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        // The right side curves from (0.84, 0.46) to the tip at (0.5, 0.95). The factor t * t * (2
        // - t) falls slowly at first: halfway it is 0.375, which gives about (0.67, 0.64).
        rim.push_back(p.at(0.84f - 0.34f * t, 0.46f + 0.49f * t * t * (2 - t)));
    }
    // Mirrors the right side on the way back up. It starts at 7 because the tip at t = 1 is
    // already in the rim, and the point at t = 0 is added after the loop.
    for (int i = 7; i >= 1; --i) {
        const float t = static_cast<float>(i) / 8;
        rim.push_back(p.at(0.16f + 0.34f * t, 0.46f + 0.49f * t * t * (2 - t)));
    }
    rim.push_back(p.at(0.16f, 0.46f));
    Shapes::fan(p.l, p.at(0.5f, 0.45f), rim, p.ink(), true);
    p.l.PathLineTo(p.at(0.33f, 0.48f));
    p.l.PathLineTo(p.at(0.46f, 0.61f));
    p.l.PathLineTo(p.at(0.68f, 0.35f));
    p.l.PathStroke(p.shade(), ImDrawFlags_None, p.u(0.09f));
}

void ramp(const Pen& p) {
    p.fill({{0.06f, 0.86f}, {0.6f, 0.86f}, {0.6f, 0.5f}}, p.ink());
    // The jump's path, dotted.
    for (int i = 1; i <= 6; ++i) {
        const float t = static_cast<float>(i) / 6;
        // A quadratic curve from (0.6, 0.46) towards (0.78, 0.06) and down to (0.94, 0.62);
        // halfway the dot is at (0.775, 0.3). Starting at i = 1 leaves out the dot at the ramp's
        // edge.
        const float x = (1 - t) * (1 - t) * 0.6f + 2 * (1 - t) * t * 0.78f + t * t * 0.94f;
        const float y = (1 - t) * (1 - t) * 0.46f + 2 * (1 - t) * t * 0.06f + t * t * 0.62f;
        p.disc(x, y, 0.04f, p.ink());
    }
}

void power(const Pen& p) {
    // The ring leaves a gap of 0.62 radians on each side of the top, where the upright stroke
    // passes through.
    p.arc(0.5f, 0.55f, 0.32f, -kPi / 2 + 0.62f, 1.5f * kPi - 0.62f, 0.11f, p.ink());
    p.line(0.5f, 0.1f, 0.5f, 0.5f, 0.11f);
}

void hand(const Pen& p) {
    // The small arc above the fingertip is the tap; it is a little fainter than the hand.
    p.arc(0.5f, 0.16f, 0.14f, 1.1f * kPi, 1.9f * kPi, 0.04f, p.ink(0.8f));
    p.box2(0.4f, 0.14f, 0.58f, 0.62f, 0.09f, p.ink());
    p.box2(0.56f, 0.38f, 0.7f, 0.6f, 0.07f, p.ink());
    p.box2(0.68f, 0.42f, 0.8f, 0.62f, 0.06f, p.ink());
    p.box2(0.3f, 0.48f, 0.8f, 0.92f, 0.14f, p.ink());
}

void gift(const Pen& p) {
    p.box2(0.16f, 0.44f, 0.84f, 0.9f, 0.03f, p.ink());
    p.box2(0.1f, 0.3f, 0.9f, 0.46f, 0.03f, p.ink());
    // The ribbon covers both lid and box, so it follows them; its shade is darker than the default
    // to stand out.
    p.box2(0.45f, 0.3f, 0.55f, 0.9f, 0, p.shade(0.45f));
    p.fill({{0.5f, 0.3f}, {0.26f, 0.1f}, {0.3f, 0.3f}}, p.ink());
    p.fill({{0.5f, 0.3f}, {0.7f, 0.3f}, {0.74f, 0.1f}}, p.ink());
}

void gear(const Pen& p) {
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        // Each tooth is turned by its own angle, so its 0.2 side lies along the radius and spans
        // 0.26 to 0.46. The disc of radius 0.33 hides the inner ends.
        p.turnedBox(0.5f + std::cos(a) * 0.36f, 0.5f + std::sin(a) * 0.36f, 0.2f, 0.16f, a,
                    p.ink());
    }
    p.disc(0.5f, 0.5f, 0.33f, p.ink());
    p.disc(0.5f, 0.5f, 0.13f, p.shade());
}

void gamepad(const Pen& p) {
    p.box2(0.1f, 0.32f, 0.9f, 0.7f, 0.17f, p.ink());
    p.disc(0.24f, 0.66f, 0.14f, p.ink());
    p.disc(0.76f, 0.66f, 0.14f, p.ink());
    // Two crossing bars make the direction pad, and the two small discs the buttons.
    p.box2(0.2f, 0.46f, 0.38f, 0.52f, 0.01f, p.shade());
    p.box2(0.26f, 0.4f, 0.32f, 0.58f, 0.01f, p.shade());
    p.disc(0.66f, 0.45f, 0.045f, p.shade());
    p.disc(0.76f, 0.54f, 0.045f, p.shade());
}

void drift(const Pen& p) {
    // Both skid marks are arcs about the same point near the lower left corner, so they stay
    // parallel, and they are fainter than the car.
    p.arc(0.06f, 0.94f, 0.5f, -kPi / 2, -0.08f * kPi, 0.05f, p.ink(0.6f));
    p.arc(0.06f, 0.94f, 0.72f, -kPi / 2, -0.1f * kPi, 0.05f, p.ink(0.6f));
    const float turn = 40 * kPi / 180;
    p.turnedBox(0.6f, 0.42f, 0.24f, 0.42f, turn, p.ink());
    // The windscreen shares the car's angle and is moved towards its front.
    p.turnedBox(0.64f, 0.37f, 0.17f, 0.1f, turn, p.shade());
}

void cart(const Pen& p) {
    p.stroke({{0.05f, 0.2f}, {0.19f, 0.2f}, {0.3f, 0.64f}, {0.82f, 0.64f}}, 0.07f);
    // The basket is filled over the stroke that forms the handle and the lower rail.
    p.fill({{0.22f, 0.3f}, {0.92f, 0.3f}, {0.83f, 0.56f}, {0.29f, 0.56f}}, p.ink());
    p.disc(0.36f, 0.8f, 0.075f, p.ink());
    p.disc(0.74f, 0.8f, 0.075f, p.ink());
}

void arrows(const Pen& p) {
    p.fill({{0.5f, 0.06f}, {0.62f, 0.28f}, {0.38f, 0.28f}}, p.ink());
    p.fill({{0.5f, 0.94f}, {0.38f, 0.72f}, {0.62f, 0.72f}}, p.ink());
    p.fill({{0.06f, 0.5f}, {0.28f, 0.38f}, {0.28f, 0.62f}}, p.ink());
    p.fill({{0.94f, 0.5f}, {0.72f, 0.62f}, {0.72f, 0.38f}}, p.ink());
    p.disc(0.5f, 0.5f, 0.08f, p.ink());
}

// Backdrops fill the whole rectangle.

Color mix(Color a, Color b, float t) {
    // Alpha is set to 1, so the opacity passed to `Shapes::col` decides alone.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A soft glow: sixteen faint discs growing fainter outwards, as if laid over each other.
constexpr int kGlowSteps = 16;

// The opacity of the glow's discs laid over each other, ring by ring from the middle (ring i
// spans (i-1)/16 to i/16 of the radius; [0] is unused). Each disc's opacity is taken in the
// steps a colour byte holds, as drawing it alone would.
std::array<float, kGlowSteps + 1> glowCover(float alpha) {
    std::array<float, kGlowSteps + 1> cover{};
    float through = 1;
    // Runs inwards because ring i lies under discs i to 16, so each step adds one disc to what the
    // ring outside it has.
    for (int i = kGlowSteps; i >= 1; --i) {
        const float k = static_cast<float>(i) / kGlowSteps;
        // With `alpha` 1 the outermost disc is 0.05 * 0.3 = 0.015, rounded to 4/255, and the
        // innermost rounds to 12/255. A very faint glow can round to nothing.
        const float disc = std::round(mathf::clamp01(alpha * 0.05f * (1 - k * 0.7f)) * 255) / 255;
        through *= 1 - disc;
        cover[i] = 1 - through;
    }
    return cover;
}

// The glow is drawn as one layer of rings, each in the shade its discs make together, so a
// pixel is blended once rather than up to sixteen times (the title screen's glows were most of
// its first frame on a software renderer).
void glow(ImDrawList& l, ImVec2 at, float radius, Color c, float alpha) {
    constexpr int kSegments = 48;
    const std::array<float, kGlowSteps + 1> cover = glowCover(alpha);
    // The white texel's position, which `InterfaceRenderer` looks for when it picks the program
    // without a texture.
    const ImVec2 uv = l._Data->TexUvWhitePixel;
    auto point = [&](int ring, int segment) {
        const float a = 2 * kPi * static_cast<float>(segment) / kSegments;
        const float r = radius * static_cast<float>(ring) / kGlowSteps;
        return ImVec2{at.x + std::cos(a) * r, at.y + std::sin(a) * r};
    };
    // The middle ring is a fan; each ring outside it a band of quads with its own corners,
    // so neighbouring rings keep their own shades.
    l.PrimReserve(kSegments * 3 + (kGlowSteps - 1) * kSegments * 6,
                  1 + kSegments + (kGlowSteps - 1) * kSegments * 2);
    // Read after `PrimReserve`, which can restart the vertex numbering. The writes below must fill
    // the reservation exactly: 1489 vertices and 4464 indices.
    auto base = static_cast<ImDrawIdx>(l._VtxCurrentIdx);
    const ImU32 middle = Shapes::col(c, cover[1]);
    l.PrimWriteVtx(at, uv, middle);
    for (int s = 0; s < kSegments; ++s)
        l.PrimWriteVtx(point(1, s), uv, middle);
    for (int s = 0; s < kSegments; ++s) {
        l.PrimWriteIdx(base);
        l.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + s));
        // The remainder joins the last segment to the first rim vertex, which closes the circle.
        l.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + (s + 1) % kSegments));
    }
    for (int ring = 2; ring <= kGlowSteps; ++ring) {
        base = static_cast<ImDrawIdx>(l._VtxCurrentIdx);
        const ImU32 shade = Shapes::col(c, cover[ring]);
        for (int s = 0; s < kSegments; ++s) {
            // Each segment stores its inner vertex and then its outer one, so from `base` the
            // inner ones have even offsets and the outer ones odd.
            l.PrimWriteVtx(point(ring - 1, s), uv, shade);
            l.PrimWriteVtx(point(ring, s), uv, shade);
        }
        for (int s = 0; s < kSegments; ++s) {
            const auto in = static_cast<ImDrawIdx>(base + 2 * s);
            // The neighbour's inner vertex, wrapping at the last segment. The quad is split along
            // the line from `in` to `next + 1`.
            const auto next = static_cast<ImDrawIdx>(base + 2 * ((s + 1) % kSegments));
            for (ImDrawIdx i :
                 {in, static_cast<ImDrawIdx>(in + 1), static_cast<ImDrawIdx>(next + 1), in,
                  static_cast<ImDrawIdx>(next + 1), next})
                l.PrimWriteIdx(i);
        }
    }
}

// A glow's opacity at `distance` from its middle, running smoothly through the middles of its
// rings (for a glow shaded into a backdrop's vertices rather than drawn over it).
float glowCoverAt(const std::array<float, kGlowSteps + 1>& cover, float distance, float radius) {
    const float ring = distance / radius * kGlowSteps + 0.5f;  // ring i's middle at i - 0.5
    // Past the radius there is no glow. `radius` must not be zero, as it divides the distance
    // above.
    if (ring >= kGlowSteps + 0.5f) return 0;
    if (ring <= 1) return cover[1];
    const int i = static_cast<int>(ring);
    const float next = i < kGlowSteps ? cover[i + 1] : 0;
    // At half of the radius `ring` is 8.5, so the result is midway between cover[8] and cover[9].
    // Outside ring 16 the next value counts as 0, so the glow thins out towards the edge.
    return cover[i] + (next - cover[i]) * (ring - static_cast<float>(i));
}

// Towers along the bottom of `r`, up to `tallest` of its height, lit windows in `window`.
void towers(ImDrawList& l, const Rect& r, Color body, Color window, float tallest, float alpha,
            int seed) {
    float x = r.x;
    // The lower limit keeps towers at least 6.4 pixels wide in a tiny box, and so bounds how many
    // the loop draws.
    const float unit = std::max(8.0f, r.width / 26);
    for (int i = 0; x < r.x + r.width; ++i) {
        // Each tower takes its own group of three hash indices, the first for the width, 0.8 to
        // 2.2 units, and the second for the height, 0.35 to 1 of the tallest.
        const float w = unit * (0.8f + 1.4f * hash01(seed + i * 3));
        const float h = r.height * tallest * (0.35f + 0.65f * hash01(seed + i * 3 + 1));
        // The last tower is cut at the right edge so that the row ends with the rectangle.
        const Rect b{x, r.y + r.height - h, std::min(w, r.x + r.width - x), h};
        l.AddRectFilled(Shapes::lo(b), Shapes::hi(b), Shapes::col(body, alpha));
        const float cell = std::max(4.0f, unit * 0.28f);
        for (float wy = b.y + cell; wy + cell < b.y + b.height - cell; wy += cell * 1.8f) {
            for (float wx = b.x + cell * 0.6f; wx + cell < b.x + b.width; wx += cell * 1.6f) {
                // The index comes from the window's place in pixels, so the lights hold still from
                // frame to frame but change when the rectangle moves or is resized.
                const int k = seed + static_cast<int>(wx * 7 + wy * 13);
                // About four windows in ten stay dark; the next hash sets how bright the others
                // are.
                if (hash01(k) < 0.4f) continue;
                l.AddRectFilled({wx, wy}, {wx + cell * 0.8f, wy + cell * 0.9f},
                                Shapes::col(window, alpha * (0.35f + 0.5f * hash01(k + 1))));
            }
        }
        x += w + unit * 0.12f;
    }
}

void sky(ImDrawList& l, const Rect& r, Color top, Color bottom, float alpha) {
    Shapes::gradientRect(l, r, 0, top, bottom, alpha);
}

void menuBackdrop(ImDrawList& l, const Rect& r, const PictureSet::Look& k) {
    // The sky shaded from top to bottom, with the light bar's red and blue washes over the top
    // corners, is one grid of shaded vertices: the whole screen is blended once, not three
    // times (on a software renderer each full-screen layer costs the first frame about 12 ms).
    const Color top = Shapes::lighten(k.color, 0.12f), bottom = Shapes::darken(k.color, 0.55f);
    struct Wash {
        ImVec2 at;
        Color color;
    };
    const Wash washes[] = {{{r.x + r.width * 0.08f, r.y}, Color::hex(0xff3b4e)},
                           {{r.x + r.width * 0.92f, r.y}, Color::hex(0x3d7bff)}};
    const float reach = r.height * 0.9f;
    // Taken at full opacity, because the look's fade is applied once to the finished colour of
    // each vertex.
    const std::array<float, kGlowSteps + 1> cover = glowCover(1);
    constexpr int kColumns = 32, kRows = 18;
    const ImVec2 uv = l._Data->TexUvWhitePixel;
    // A grid of 32 x 18 cells has 33 x 19 = 627 shared vertices and 3456 indices; the loops below
    // write exactly that many.
    l.PrimReserve(kColumns * kRows * 6, (kColumns + 1) * (kRows + 1));
    const auto base = static_cast<ImDrawIdx>(l._VtxCurrentIdx);
    for (int row = 0; row <= kRows; ++row) {
        const float v = static_cast<float>(row) / kRows;
        for (int column = 0; column <= kColumns; ++column) {
            const ImVec2 p{r.x + r.width * static_cast<float>(column) / kColumns,
                           r.y + r.height * v};
            // The washes are mixed into the sky's colour one after the other, as blending them
            // over it would do.
            Color c = mix(top, bottom, v);
            for (const Wash& w : washes) {
                const float a = glowCoverAt(cover, std::hypot(p.x - w.at.x, p.y - w.at.y), reach);
                c = mix(c, w.color, a);
            }
            l.PrimWriteVtx(p, uv, Shapes::col(c, k.alpha));
        }
    }
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // `a` is the cell's upper left vertex and `b` the one below it, a full row of 33
            // further on.
            const auto a = static_cast<ImDrawIdx>(base + row * (kColumns + 1) + column);
            const auto b = static_cast<ImDrawIdx>(a + kColumns + 1);
            for (ImDrawIdx i : {a, static_cast<ImDrawIdx>(a + 1), static_cast<ImDrawIdx>(b + 1), a,
                                static_cast<ImDrawIdx>(b + 1), b})
                l.PrimWriteIdx(i);
        }
    }
    for (int i = 0; i < 5; ++i) {
        const float x = r.x + r.width * (0.1f + 0.2f * static_cast<float>(i));
        // A slanted beam: its foot lies 0.16 of the width to the left of its top, and at this low
        // opacity it only tints the sky.
        const ImVec2 q[4] = {{x, r.y},
                             {x + r.width * 0.06f, r.y},
                             {x - r.width * 0.1f, r.y + r.height},
                             {x - r.width * 0.16f, r.y + r.height}};
        l.AddConvexPolyFilled(q, 4, Shapes::col(Color::white(), k.alpha * 0.025f));
    }
}

void cityBackdrop(ImDrawList& l, const Rect& r, const PictureSet::Look& k, bool night) {
    const Color top = night ? Color::hex(0x050a1c) : Color::hex(0x123a7a);
    const Color bottom = night ? Color::hex(0x1c2452) : Color::hex(0xf08a4b);
    sky(l, r, top, bottom, k.alpha);
    if (night) {
        for (int i = 0; i < 90; ++i) {
            // Stars keep to the upper 60 percent. The hash indices for place (0-179), size
            // (500-589) and brightness (900-989) do not overlap, so the three do not follow each
            // other.
            const ImVec2 at{r.x + r.width * hash01(i * 2),
                            r.y + r.height * 0.6f * hash01(i * 2 + 1)};
            l.AddCircleFilled(
                at, 1 + 1.5f * hash01(i + 500),
                Shapes::col(Color::white(), k.alpha * (0.3f + 0.6f * hash01(i + 900))));
        }
        const ImVec2 moon{r.x + r.width * 0.8f, r.y + r.height * 0.18f};
        // The halo goes under the moon's disc, which would otherwise be tinted by it.
        glow(l, moon, r.height * 0.16f, Color::hex(0xfff3c4), k.alpha);
        l.AddCircleFilled(moon, r.height * 0.06f, Shapes::col(Color::hex(0xfff3c4), k.alpha), 40);
    } else {
        glow(l, {r.x + r.width * 0.3f, r.y + r.height * 0.62f}, r.height * 0.5f,
             Color::hex(0xffd27a), k.alpha);
    }
    // The far row is taller and lighter and comes first; the darker near row overlaps it. Both
    // rectangles end at the picture's bottom, and different seeds keep the rows from matching.
    towers(l, {r.x, r.y + r.height * 0.2f, r.width, r.height * 0.8f}, Color::hex(0x1a2447),
           Color::hex(0xffd27a), 0.7f, k.alpha, 40);
    towers(l, {r.x, r.y + r.height * 0.35f, r.width, r.height * 0.65f}, Color::hex(0x0b1129),
           Color::hex(0xffe7a8), 0.6f, k.alpha, 7);
}

void harbourBackdrop(ImDrawList& l, const Rect& r, const PictureSet::Look& k) {
    sky(l, r, Color::hex(0x1a4d9c), Color::hex(0x9fd3ff), k.alpha);
    // The waterline: the towers' rectangle is sized to end on it, and the cranes' masts stand on
    // it.
    const float sea = r.y + r.height * 0.64f;
    towers(l,
           {r.x + r.width * 0.45f, r.y + r.height * 0.3f, r.width * 0.55f,
            sea - r.y - r.height * 0.3f},
           Color::hex(0x2b3f6b), Color::hex(0xffe7a8), 0.8f, k.alpha, 90);
    // Two harbour cranes.
    for (float x : {0.12f, 0.3f}) {
        const float cx = r.x + r.width * x, top = r.y + r.height * 0.22f;
        const ImU32 steel = Shapes::col(Color::hex(0xff8a3d), k.alpha);
        // Mast, jib and hanging cable, each thinner than the last; the jib reaches further to the
        // right, where the cable hangs.
        l.AddLine({cx, sea}, {cx, top}, steel, r.height * 0.012f);
        l.AddLine({cx - r.width * 0.03f, top}, {cx + r.width * 0.09f, top}, steel,
                  r.height * 0.01f);
        l.AddLine({cx + r.width * 0.08f, top}, {cx + r.width * 0.08f, top + r.height * 0.14f},
                  steel, r.height * 0.004f);
    }
    Shapes::gradientRect(l, {r.x, sea, r.width, r.y + r.height - sea}, 0, Color::hex(0x0d5ea8),
                         Color::hex(0x06294f), k.alpha);
    for (int i = 0; i < 24; ++i) {
        // Each glint uses three hashes, for its x, y and length, and a step of 5 keeps the groups
        // of different glints apart.
        const float x = r.x + r.width * hash01(i * 5),
                    y = sea + (r.y + r.height - sea) * hash01(i * 5 + 1);
        const float w = r.width * (0.03f + 0.05f * hash01(i * 5 + 2));
        l.AddLine({x, y}, {x + w, y}, Shapes::col(Color::white(), k.alpha * 0.25f), 2);
    }
}

void skyline(ImDrawList& l, const Rect& r, const PictureSet::Look& k) {
    // With `tallest` at 1 the towers take 0.35 to 1 of the rectangle's height; their windows are a
    // lighter tone of the same colour.
    towers(l, r, k.color, Shapes::lighten(k.color, 0.55f), 1, k.alpha, 3);
}

void rays(ImDrawList& l, const Rect& r, const PictureSet::Look& k) {
    const ImVec2 c{r.x + r.width / 2, r.y + r.height / 2};
    // Measured from the middle, so a 200 x 100 box gives 140 and the wedges run past its edges;
    // nothing here clips them.
    const float reach = std::max(r.width, r.height) * 0.7f;
    const float spin = k.time * 0.1f;
    for (int i = 0; i < 12; ++i) {
        // Twelve wedges stand 30 degrees apart and each is 15 degrees wide, so rays and gaps are
        // equal.
        const float a = spin + static_cast<float>(i) * kPi / 6;
        const std::vector<ImVec2> wedge = {
            {c.x + std::cos(a) * reach, c.y + std::sin(a) * reach},
            {c.x + std::cos(a + kPi / 12) * reach, c.y + std::sin(a + kPi / 12) * reach}};
        Shapes::fan(l, c, wedge, Shapes::col(k.color, k.alpha), false);
    }
}

void pill(ImDrawList& l, const Rect& r, const PictureSet::Look& k) {
    // Half of the shorter side rounds the ends into full half circles.
    const float radius = std::min(r.width, r.height) / 2;
    Shapes::gradientRect(l, r, radius, Shapes::lighten(k.color, 0.2f),
                         Shapes::darken(k.color, 0.1f), k.alpha);
    l.AddRect(Shapes::lo(r), Shapes::hi(r), Shapes::col(Color{1, 1, 1, 0.3f}, k.alpha), radius, 0,
              1.5f * k.scale);
}

// A highlight frame around the card or button it stands behind, glowing softly outwards.
void ring(ImDrawList& l, const Rect& r, const PictureSet::Look& k) {
    const float radius = std::min(r.height * 0.25f, 22 * k.scale);
    // The halos go from the widest, 9 units out at 0.12 opacity, to the nearest, 3 units out at
    // 0.36. The frame itself comes last, on top.
    for (int i = 3; i >= 1; --i) {
        const float out = static_cast<float>(i) * 3 * k.scale;
        // A negative inset grows the rectangle, and adding `out` to the corner radius keeps the
        // curves concentric.
        const Rect halo = Shapes::inset(r, -out);
        l.AddRect(Shapes::lo(halo), Shapes::hi(halo),
                  Shapes::col(k.color, k.alpha * 0.12f * static_cast<float>(4 - i)), radius + out,
                  0, 3 * k.scale);
    }
    l.AddRect(Shapes::lo(r), Shapes::hi(r), Shapes::col(k.color, k.alpha), radius, 0, 4 * k.scale);
}

void bar(ImDrawList& l, const Rect& r, const PictureSet::Look& k) {
    const float radius = std::min(r.width, r.height) / 2;
    Shapes::gradientRect(l, r, radius, Shapes::lighten(k.color, 0.3f),
                         Shapes::darken(k.color, 0.1f), k.alpha);
    // The gloss runs from 14 to 36 percent of the height and stops 0.6 of the radius short of each
    // end, clear of the rounded corners.
    const Rect gloss{r.x + radius * 0.6f, r.y + r.height * 0.14f,
                     std::max(0.0f, r.width - radius * 1.2f), r.height * 0.22f};
    if (gloss.width > 0) {
        l.AddRectFilled(Shapes::lo(gloss), Shapes::hi(gloss),
                        Shapes::col(Color{1, 1, 1, 0.3f}, k.alpha), gloss.height / 2);
    }
}

void field(ImDrawList& l, const Rect& r, const PictureSet::Look& k) {
    const float radius = std::min(r.height * 0.3f, 14 * k.scale);
    l.AddRectFilled(Shapes::lo(r), Shapes::hi(r), Shapes::col(k.color, k.alpha), radius);
    l.AddRect(Shapes::lo(r), Shapes::hi(r), Shapes::col(Shapes::lighten(k.color, 0.4f), k.alpha),
              radius, 0, 2 * k.scale);
}

void spinner(ImDrawList& l, const Rect& r, const PictureSet::Look& k) {
    const ImVec2 c{r.x + r.width / 2, r.y + r.height / 2};
    const float w = std::min(r.width, r.height) * 0.12f;
    // Half the stroke is taken off the radius, so the outer edge of the line just touches the box.
    const float radius = std::min(r.width, r.height) / 2 - w / 2;
    l.AddCircle(c, radius, Shapes::col(k.color, k.alpha * 0.2f), 48, w);
    // The arc covers three quarters of a turn and makes 1.2 turns for each unit of the look's
    // time.
    const float start = k.time * 2 * kPi * 1.2f;
    l.PathArcTo(c, radius, start, start + 1.5f * kPi, 36);
    l.PathStroke(Shapes::col(k.color, k.alpha), ImDrawFlags_None, w);
}

void pointer(ImDrawList& l, const Rect& r, const PictureSet::Look& k) {
    auto at = [&](float x, float y) { return ImVec2{r.x + r.width * x, r.y + r.height * y}; };
    const ImVec2 outline[5] = {at(0.12f, 0), at(0.88f, 0), at(0.88f, 0.42f), at(0.5f, 1),
                               at(0.12f, 0.42f)};
    // Marks where the fill's vertices begin, so the gradient recolours those alone. The white
    // outline and the gold dot are added afterwards and keep their colours.
    const int first = l.VtxBuffer.Size;
    l.AddConvexPolyFilled(outline, 5, Shapes::col(k.color, k.alpha));
    ImGui::ShadeVertsLinearColorGradientKeepAlpha(
        &l, first, l.VtxBuffer.Size, at(0.5f, 0), at(0.5f, 1),
        Shapes::col(Shapes::lighten(k.color, 0.3f), k.alpha),
        Shapes::col(Shapes::darken(k.color, 0.25f), k.alpha));
    l.AddPolyline(outline, 5, Shapes::col(Color::white(), k.alpha * 0.9f), ImDrawFlags_Closed,
                  3 * k.scale);
    l.AddCircleFilled(at(0.5f, 0.26f), r.width * 0.14f, Shapes::col(Color::hex(0xffd24a), k.alpha),
                      24);
}

void prizeWheel(ImDrawList& l, const Rect& r, const PictureSet::Look& k) {
    const ImVec2 c{r.x + r.width / 2, r.y + r.height / 2};
    const float radius = std::min(r.width, r.height) / 2;
    const int n = PictureSet::kWheelSegments;
    const float step = 2 * kPi / static_cast<float>(n);
    // Segment i stands i steps clockwise of the top; the disc turns anticlockwise by `turn`.
    const float base = -kPi / 2 - k.turn * kPi / 180;
    l.AddCircleFilled(c, radius, Shapes::col(Color::hex(0x2a1a06), k.alpha), 64);
    const float face = radius * 0.93f;
    for (int i = 0; i < n; ++i) {
        // The segment is centred on this angle and reaches half a step to each side.
        const float mid = base + step * static_cast<float>(i);
        std::vector<ImVec2> rim;
        for (int j = 0; j <= 12; ++j) {
            const float a = mid - step / 2 + step * static_cast<float>(j) / 12;
            rim.push_back({c.x + std::cos(a) * face, c.y + std::sin(a) * face});
        }
        const Color tint = PictureSet::wheelSegmentColor(i);
        Shapes::fan(l, c, rim, Shapes::col(tint, k.alpha), false);
        // A lighter band near the rim gives the face some depth.
        std::vector<ImVec2> band;
        for (const ImVec2& p : rim)
            band.push_back({c.x + (p.x - c.x) * 0.97f, c.y + (p.y - c.y) * 0.97f});
        // The inner edge is added backwards, so the 26 points go around the band: 0 to 12 outside,
        // 13 to 25 inside.
        for (int j = 12; j >= 0; --j) {
            const ImVec2& p = rim[static_cast<std::size_t>(j)];
            band.push_back({c.x + (p.x - c.x) * 0.86f, c.y + (p.y - c.y) * 0.86f});
        }
        for (int j = 0; j < 12; ++j) {
            // Point j faces point 25 - j across the band, so the first quad is 0, 1, 24, 25. The
            // curved band as a whole is not convex, hence the strips.
            const ImVec2 q[4] = {
                band[static_cast<std::size_t>(j)], band[static_cast<std::size_t>(j + 1)],
                band[static_cast<std::size_t>(25 - j - 1)], band[static_cast<std::size_t>(25 - j)]};
            l.AddConvexPolyFilled(q, 4, Shapes::col(Shapes::lighten(tint, 0.25f), k.alpha));
        }
    }
    // A loop of its own, so that no later segment paints over a divider; each lies half a step
    // past a segment's middle.
    for (int i = 0; i < n; ++i) {
        const float a = base + step * (static_cast<float>(i) + 0.5f);
        l.AddLine(c, {c.x + std::cos(a) * face, c.y + std::sin(a) * face},
                  Shapes::col(Color{1, 1, 1, 0.75f}, k.alpha), std::max(1.5f, radius * 0.012f));
    }
    // The gold band spans 0.94 to 0.99 of the radius, covering the edge of the face and leaving a
    // thin dark rim.
    l.AddCircle(c, radius * 0.965f, Shapes::col(Color::hex(0xffd24a), k.alpha), 64, radius * 0.05f);
    l.AddCircleFilled(c, radius * 0.3f, Shapes::col(Color{1, 1, 1, 0.08f}, k.alpha), 40);
}

void stick(ImDrawList& l, const Rect& r, const PictureSet::Look& k) {
    const ImVec2 c{r.x + r.width / 2, r.y + r.height / 2};
    const float radius = std::min(r.width, r.height) / 2;
    l.AddCircleFilled(c, radius, Shapes::col(k.color, k.alpha * 0.35f), 48);
    // With this width the ring spans 0.91 to 0.99 of the radius and stays inside the box.
    l.AddCircle(c, radius * 0.95f, Shapes::col(k.color, k.alpha), 48, radius * 0.08f);
}

void knob(ImDrawList& l, const Rect& r, const PictureSet::Look& k) {
    const ImVec2 c{r.x + r.width / 2, r.y + r.height / 2};
    const float radius = std::min(r.width, r.height) / 2;
    // Shadow, body, highlight and rim, in that order. The shadow is shifted down by 0.08 of the
    // radius, so it shows a little below the box.
    l.AddCircleFilled({c.x, c.y + radius * 0.08f}, radius,
                      Shapes::col(Color{0, 0, 0, 0.3f}, k.alpha), 40);
    l.AddCircleFilled(c, radius, Shapes::col(k.color, k.alpha), 40);
    l.AddCircleFilled({c.x - radius * 0.2f, c.y - radius * 0.25f}, radius * 0.45f,
                      Shapes::col(Color{1, 1, 1, 0.25f}, k.alpha), 32);
    l.AddCircle(c, radius * 0.94f, Shapes::col(Shapes::lighten(k.color, 0.5f), k.alpha), 40,
                radius * 0.1f);
}

using IconFn = void (*)(const Pen&);
using FillFn = void (*)(ImDrawList&, const Rect&, const PictureSet::Look&);

// One row of the picture table. Exactly one of `icon` and `fill` must be set, because `draw` calls
// `fill` without a check when `icon` is null.
struct Entry {
    std::string_view name;
    IconFn icon;
    FillFn fill;
};

// Searched from the top, so a repeated name would hide the later row. `names` lists them in this
// order.
const Entry kPictures[] = {
    {"icon_play", play, nullptr},
    {"icon_back", back, nullptr},
    {"icon_left", [](const Pen& p) { chevron(p, true); }, nullptr},
    {"icon_right", [](const Pen& p) { chevron(p, false); }, nullptr},
    {"icon_close", closeCross, nullptr},
    {"icon_tick", tick, nullptr},
    {"icon_video", video, nullptr},
    {"icon_user", user, nullptr},
    {"icon_noads", noAds, nullptr},
    {"icon_lock", lock, nullptr},
    {"icon_car", car, nullptr},
    {"icon_bike", bike, nullptr},
    {"icon_spin", [](const Pen& p) { p.arrowArc(-kPi / 2 + 0.5f, 1.5f * kPi - 0.35f); }, nullptr},
    {"icon_retry", [](const Pen& p) { p.arrowArc(-kPi / 2 - 0.5f, -2.5f * kPi + 0.35f); }, nullptr},
    {"icon_trophy", trophy, nullptr},
    {"icon_tilt", tilt, nullptr},
    {"icon_steering", [](const Pen& p) { steering(p, 0.1f); }, nullptr},
    {"icon_star", [](const Pen& p) { star(p, p.ink()); }, nullptr},
    {"icon_shield", shield, nullptr},
    {"icon_ramp", ramp, nullptr},
    {"icon_power", power, nullptr},
    {"icon_hand", hand, nullptr},
    {"icon_gift", gift, nullptr},
    {"icon_gear", gear, nullptr},
    {"icon_games", gamepad, nullptr},
    {"icon_drift", drift, nullptr},
    {"icon_cart", cart, nullptr},
    {"icon_arrows", arrows, nullptr},
    {"wheel", [](const Pen& p) { steering(p, 0.07f); }, nullptr},
    {"bg_menu", nullptr, menuBackdrop},
    {"bg_city", nullptr,
     [](ImDrawList& l, const Rect& r, const PictureSet::Look& k) { cityBackdrop(l, r, k, false); }},
    {"bg_night", nullptr,
     [](ImDrawList& l, const Rect& r, const PictureSet::Look& k) { cityBackdrop(l, r, k, true); }},
    {"bg_harbour", nullptr, harbourBackdrop},
    {"skyline", nullptr, skyline},
    {"rays", nullptr, rays},
    {"pill", nullptr, pill},
    {"ring", nullptr, ring},
    {"bar", nullptr, bar},
    {"field", nullptr, field},
    {"spinner", nullptr, spinner},
    {"pointer", nullptr, pointer},
    {"prize_wheel", nullptr, prizeWheel},
    {"stick", nullptr, stick},
    {"knob", nullptr, knob},
};

// The result points into the static table, so it stays valid; null means the name is not known.
const Entry* find(std::string_view name) {
    for (const Entry& e : kPictures) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

}  // namespace

// A list of its own, apart from the table: a new backdrop has to be added in both. Other pictures
// with a fill function, such as "pill" or "skyline", give false.
bool PictureSet::fillsBox(std::string_view name) {
    return name == "bg_menu" || name == "bg_city" || name == "bg_night" || name == "bg_harbour";
}

bool PictureSet::draw(ImDrawList& list, std::string_view name, const Rect& box, const Look& look) {
    const Entry* e = find(name);
    // An empty box draws nothing, yet a known name still gives true; false means only that the
    // name is unknown. This also keeps zero sizes from the divisions in the painters.
    if (!e || box.width <= 0 || box.height <= 0) return e != nullptr;
    if (e->icon) {
        e->icon(Pen(list, box, look));
    } else {
        e->fill(list, box, look);
    }
    return true;
}

bool PictureSet::knows(std::string_view name) {
    return find(name) != nullptr;
}

// The views refer to string literals in the table, so they stay valid after the vector is gone.
std::vector<std::string_view> PictureSet::names() {
    std::vector<std::string_view> out;
    for (const Entry& e : kPictures)
        out.push_back(e.name);
    return out;
}

Color PictureSet::wheelSegmentColor(int segment) {
    static constexpr Color kColors[kWheelSegments] = {
        Color::hex(0xff4d5e), Color::hex(0xffb92e), Color::hex(0x3d8bff), Color::hex(0x2ecc71),
        Color::hex(0x9b59ff), Color::hex(0xff7a2e), Color::hex(0x1fc7c1), Color::hex(0xff5fa8)};
    // The second step handles negative numbers, whose remainder is negative in C++: -1 becomes the
    // last segment, and kWheelSegments wraps to 0.
    return kColors[((segment % kWheelSegments) + kWheelSegments) % kWheelSegments];
}

}  // namespace bl::app
