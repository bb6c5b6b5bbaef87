/*
 * Builds the catalogue of ready-made models in code, each a list of simple shapes with a place,
 * size, colour and role. Small builder functions return such lists, and variants start from
 * another builder's result and append to it, as the police car does with the car. The finish step
 * then names the model and measures the box around its parts. The catalogue is made once, on the
 * first call to all, and find looks names up in it. Coordinates have y up, +z as the front and -x
 * as the left, which headlights and left limbs follow.
 */
#include "app/render/model_library.h"

#include <algorithm>
#include <cfloat>

#include "engine/math/quaternion.h"
#include "engine/render/models.h"

namespace bl::app {

namespace {

namespace colour {
constexpr Color tyre = Color::hex(0x1c1c1f);
constexpr Color trim = Color::hex(0x2a2d33);
constexpr Color grille = Color::hex(0x17191d);
constexpr Color steel = Color::hex(0x4a4f57);
constexpr Color white = Color::hex(0xf2f3f5);
constexpr Color police = Color::hex(0x1f4fd6);
constexpr Color hair = Color::hex(0x3b2a20);
constexpr Color navy = Color::hex(0x1b2a4a);
constexpr Color black = Color::hex(0x0d0d0f);
constexpr Color gold = Color::hex(0xe8b931);
}  // namespace colour

// Size is the full extent along the part's own axes before rotation, because the meshes fill a
// unit box. Rotation is in degrees.
ModelPart part(MeshKind kind, Vector3 center, Vector3 size, PartRole role,
               Color color = Color::white(), Vector3 rotation = {}) {
    MeshKey key{kind, 0};
    // A capsule's round ends depend on its proportions, so its mesh key is taken from them: an arm
    // 0.6 tall and 0.12 wide gives 5, variant 20. The floor of 0.01 avoids dividing by a zero
    // width.
    if (kind == MeshKind::Capsule) key = MeshData::capsuleKey(size.y / std::max(size.x, 0.01f));
    // The final center is the pivot, which stays there unless moving sets another.
    return {key, center, size, rotation, role, color, Motion::None, center};
}

// The pivot is in model space, like the centre. Parts that belong together need the same motion
// and pivot.
ModelPart moving(ModelPart p, Motion motion, Vector3 pivot) {
    p.motion = motion;
    p.pivot = pivot;
    return p;
}

ModelPart moving(ModelPart p, Motion motion) {
    return moving(p, motion, p.center);
}

using Parts = std::vector<ModelPart>;

// Street furniture and plants are painted matt.
Parts matt(Parts parts) {
    // Overwrites the gloss of every part, lamps and chrome included, so it is applied to a
    // complete list rather than while building one.
    for (ModelPart& p : parts)
        p.gloss = 0.12f;
    return parts;
}

void add(Parts& to, const Parts& from) {
    // The two lists must be different objects, since a vector cannot insert a range taken from
    // itself.
    to.insert(to.end(), from.begin(), from.end());
}

// A rolling wheel turned to lie along x: tyre, hub and a cross of spokes that shows it turn.
Parts wheel(Vector3 at, float diameter, float width) {
    // Cylinders stand along y; a quarter turn about z lays them along x, which is why width sits
    // in the size's y. The spoke boxes are not turned, so theirs sits in x.
    const Vector3 sideways{0, 0, 90};
    float hub = diameter * 0.6f;
    // Each layer is a little wider than the one beneath so that it shows on both faces: for a
    // width of 0.26 the hub is 0.28 and the spokes 0.29. All four parts share one centre and thus
    // one pivot, which keeps them turning as a unit.
    return {
        moving(part(MeshKind::Cylinder, at, {diameter, width, diameter}, PartRole::Tyre,
                    Color::white(), sideways),
               Motion::Wheel),
        moving(part(MeshKind::Cylinder, at, {hub, width + 0.02f, hub}, PartRole::Rim,
                    Color::white(), sideways),
               Motion::Wheel),
        moving(part(MeshKind::Box, at, {width + 0.03f, hub * 0.95f, hub * 0.16f}, PartRole::Chrome),
               Motion::Wheel),
        moving(part(MeshKind::Box, at, {width + 0.03f, hub * 0.16f, hub * 0.95f}, PartRole::Chrome),
               Motion::Wheel),
    };
}

// x is the distance from the middle to each wheel's centre. y has to equal half the diameter for
// the tyre to touch y = 0, as in the car's 0.34 for 0.68.
Parts fourWheels(float x, float y, float zFront, float zBack, float diameter, float width) {
    Parts p;
    for (float sx : {-x, x}) {
        for (float z : {zFront, zBack})
            add(p, wheel({sx, y, z}, diameter, width));
    }
    return p;
}

Parts lights(float x, float y, float z, Vector3 size, PartRole role) {
    return {part(MeshKind::Box, {-x, y, z}, size, role),
            part(MeshKind::Box, {x, y, z}, size, role)};
}

Parts car(Color paint) {
    Parts p = {
        part(MeshKind::Box, {0, 0.62f, 0}, {1.84f, 0.56f, 4.3f}, PartRole::Paint, paint),
        part(MeshKind::Box, {0, 0.93f, 1.45f}, {1.8f, 0.08f, 1.3f}, PartRole::Paint, paint,
             {-4, 0, 0}),
        part(MeshKind::Box, {0, 1.12f, -0.25f}, {1.62f, 0.46f, 2.2f}, PartRole::Glass),
        part(MeshKind::Box, {0, 1.37f, -0.3f}, {1.6f, 0.07f, 1.95f}, PartRole::Paint, paint),
        part(MeshKind::Box, {0, 1.12f, -0.25f}, {1.65f, 0.46f, 0.12f}, PartRole::Paint, paint),
        part(MeshKind::Box, {0, 0.45f, 2.17f}, {1.86f, 0.22f, 0.14f}, PartRole::Fixed,
             colour::trim),
        part(MeshKind::Box, {0, 0.45f, -2.17f}, {1.86f, 0.22f, 0.14f}, PartRole::Fixed,
             colour::trim),
        part(MeshKind::Box, {0, 0.66f, 2.16f}, {0.9f, 0.16f, 0.04f}, PartRole::Fixed,
             colour::grille),
        part(MeshKind::Box, {-0.92f, 1.0f, 0.78f}, {0.14f, 0.1f, 0.12f}, PartRole::Paint, paint),
        part(MeshKind::Box, {0.92f, 1.0f, 0.78f}, {0.14f, 0.1f, 0.12f}, PartRole::Paint, paint),
    };
    add(p, lights(0.62f, 0.74f, 2.15f, {0.38f, 0.13f, 0.06f}, PartRole::Headlight));
    add(p, lights(0.64f, 0.76f, -2.15f, {0.36f, 0.14f, 0.06f}, PartRole::Taillight));
    add(p, fourWheels(0.86f, 0.34f, 1.38f, -1.38f, 0.68f, 0.26f));
    return p;
}

// Built on car, whose measurements its additions depend on: the side stripes reach x = 0.935 over
// a body side at 0.92, and the light bar's base starts at 1.405, exactly the roof's top. Moving
// the body or roof means moving these too.
Parts policeCar() {
    Parts p = car(colour::white);
    add(p,
        {
            part(MeshKind::Box, {-0.925f, 0.7f, 0.1f}, {0.02f, 0.2f, 2.9f}, PartRole::Secondary,
                 colour::police),
            part(MeshKind::Box, {0.925f, 0.7f, 0.1f}, {0.02f, 0.2f, 2.9f}, PartRole::Secondary,
                 colour::police),
            part(MeshKind::Box, {0, 0.97f, 1.45f}, {0.5f, 0.02f, 0.9f}, PartRole::Secondary,
                 colour::police, {-4, 0, 0}),
            part(MeshKind::Box, {0, 1.445f, -0.3f}, {1.1f, 0.08f, 0.3f}, PartRole::Fixed,
                 colour::trim),
            part(MeshKind::Box, {-0.28f, 1.52f, -0.3f}, {0.46f, 0.12f, 0.26f}, PartRole::SirenRed),
            part(MeshKind::Box, {0.28f, 1.52f, -0.3f}, {0.46f, 0.12f, 0.26f}, PartRole::SirenBlue),
        });
    return p;
}

// The roof sign also rests on car's roof: 1.49 less half of 0.17 is 1.405.
Parts taxi() {
    Parts p = car(Color::hex(0xf4c21b));
    add(p, {
               part(MeshKind::Box, {0, 1.49f, -0.3f}, {0.5f, 0.17f, 0.22f}, PartRole::Lamp),
               part(MeshKind::Box, {-0.925f, 0.72f, 0.1f}, {0.02f, 0.12f, 2.9f}, PartRole::Fixed,
                    colour::black),
               part(MeshKind::Box, {0.925f, 0.72f, 0.1f}, {0.02f, 0.12f, 2.9f}, PartRole::Fixed,
                    colour::black),
           });
    return p;
}

// The side windows are one glass block running through the whole body, 2.54 wide against 2.5, so
// it shows by 0.02 on either side.
Parts bus() {
    Color paint = Color::hex(0xe2a21b);
    Parts p = {
        part(MeshKind::Box, {0, 1.75f, 0}, {2.5f, 2.5f, 10.8f}, PartRole::Paint, paint),
        part(MeshKind::Box, {0, 2.25f, -0.2f}, {2.54f, 0.9f, 9.6f}, PartRole::Glass),
        part(MeshKind::Box, {0, 2.0f, 5.41f}, {2.3f, 1.5f, 0.04f}, PartRole::Glass),
        part(MeshKind::Box, {0, 3.05f, 0}, {2.4f, 0.12f, 10.4f}, PartRole::Fixed, colour::white),
        part(MeshKind::Box, {0, 1.1f, 0}, {2.52f, 0.12f, 10.82f}, PartRole::Fixed, colour::white),
        part(MeshKind::Box, {0, 0.55f, 5.42f}, {2.52f, 0.3f, 0.12f}, PartRole::Fixed, colour::trim),
        part(MeshKind::Box, {0, 0.55f, -5.42f}, {2.52f, 0.3f, 0.12f}, PartRole::Fixed,
             colour::trim),
    };
    add(p, lights(0.9f, 0.85f, 5.41f, {0.4f, 0.18f, 0.05f}, PartRole::Headlight));
    add(p, lights(0.95f, 0.9f, -5.41f, {0.3f, 0.3f, 0.05f}, PartRole::Taillight));
    add(p, fourWheels(1.12f, 0.48f, 3.6f, -3.4f, 0.96f, 0.3f));
    return p;
}

Parts truck() {
    Parts p = {
        part(MeshKind::Box, {0, 1.55f, 3.2f}, {2.4f, 2.1f, 2.0f}, PartRole::Paint,
             Color::hex(0xc0392b)),
        part(MeshKind::Box, {0, 2.05f, 4.21f}, {2.1f, 0.85f, 0.04f}, PartRole::Glass),
        part(MeshKind::Box, {0, 2.05f, 3.45f}, {2.42f, 0.75f, 1.0f}, PartRole::Glass),
        part(MeshKind::Box, {0, 2.0f, -1.0f}, {2.5f, 3.0f, 6.2f}, PartRole::Secondary,
             colour::white),
        part(MeshKind::Box, {0, 0.75f, 0.3f}, {2.0f, 0.4f, 8.2f}, PartRole::Fixed, colour::trim),
        part(MeshKind::Box, {0, 0.62f, 4.22f}, {2.42f, 0.3f, 0.12f}, PartRole::Fixed, colour::trim),
    };
    add(p, lights(0.85f, 0.9f, 4.21f, {0.36f, 0.16f, 0.05f}, PartRole::Headlight));
    add(p, lights(1.0f, 0.8f, -4.11f, {0.25f, 0.2f, 0.05f}, PartRole::Taillight));
    add(p, fourWheels(1.1f, 0.5f, 3.0f, -2.2f, 1.0f, 0.34f));
    for (float x : {-1.1f, 1.1f})
        add(p, wheel({x, 0.5f, -3.35f}, 1.0f, 0.34f));
    return p;
}

// The gun barrel is a cylinder turned about x to lie along z, from 0.9 to 4.5, so its back end is
// buried 0.1 in the turret, whose front is at 1.0.
Parts tank() {
    Color olive = Color::hex(0x5b6b3a);
    Parts p = {
        part(MeshKind::Box, {0, 0.95f, 0}, {3.0f, 0.9f, 6.4f}, PartRole::Paint, olive),
        part(MeshKind::Box, {0, 1.25f, 3.3f}, {3.0f, 0.5f, 0.6f}, PartRole::Paint, olive,
             {30, 0, 0}),
        part(MeshKind::Box, {-1.55f, 0.55f, 0}, {0.7f, 1.0f, 6.8f}, PartRole::Fixed,
             Color::hex(0x2b2b2b)),
        part(MeshKind::Box, {1.55f, 0.55f, 0}, {0.7f, 1.0f, 6.8f}, PartRole::Fixed,
             Color::hex(0x2b2b2b)),
        part(MeshKind::Box, {0, 1.7f, -0.4f}, {2.2f, 0.7f, 2.8f}, PartRole::Paint, olive),
        part(MeshKind::Cylinder, {0, 1.75f, 2.7f}, {0.22f, 3.6f, 0.22f}, PartRole::Fixed,
             Color::hex(0x444b36), {90, 0, 0}),
        part(MeshKind::Cylinder, {0, 2.1f, -0.9f}, {0.6f, 0.12f, 0.6f}, PartRole::Paint, olive),
    };
    // Five wheels a side are set into the tracks; at 1.56 with a width of 0.74 they reach 1.93,
    // past the track's 1.9, so their faces show.
    for (float x : {-1.56f, 1.56f}) {
        for (float z : {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f}) {
            p.push_back(moving(part(MeshKind::Cylinder, {x, 0.45f, z}, {0.7f, 0.74f, 0.7f},
                                    PartRole::Fixed, Color::hex(0x3a3a3a), {0, 0, 90}),
                               Motion::Wheel));
        }
    }
    return p;
}

// The handlebar and the exhaust are both upright cylinders turned different ways: about z to lie
// across the bike, about x to lie along it.
Parts motorbike() {
    Color paint = colour::police;
    Parts p = {
        part(MeshKind::Box, {0, 0.62f, 0.05f}, {0.28f, 0.34f, 1.0f}, PartRole::Paint, paint),
        part(MeshKind::Box, {0, 0.86f, 0.25f}, {0.36f, 0.22f, 0.5f}, PartRole::Paint, paint),
        part(MeshKind::Box, {0, 0.86f, -0.3f}, {0.3f, 0.1f, 0.6f}, PartRole::Fixed,
             Color::hex(0x1d1f24)),
        part(MeshKind::Box, {0, 0.72f, 0.62f}, {0.08f, 0.7f, 0.08f}, PartRole::Chrome,
             Color::white(), {-20, 0, 0}),
        part(MeshKind::Cylinder, {0, 1.08f, 0.5f}, {0.05f, 0.7f, 0.05f}, PartRole::Chrome,
             Color::white(), {0, 0, 90}),
        part(MeshKind::Box, {0, 0.95f, 0.78f}, {0.18f, 0.14f, 0.08f}, PartRole::Headlight),
        part(MeshKind::Box, {0, 0.82f, -0.62f}, {0.14f, 0.06f, 0.04f}, PartRole::Taillight),
        part(MeshKind::Cylinder, {0.18f, 0.42f, -0.45f}, {0.09f, 0.6f, 0.09f}, PartRole::Chrome,
             Color::white(), {90, 0, 0}),
        part(MeshKind::Box, {0, 1.12f, 0.64f}, {0.32f, 0.22f, 0.03f}, PartRole::Glass,
             Color::white(), {-25, 0, 0}),
        part(MeshKind::Box, {-0.1f, 1.0f, -0.6f}, {0.08f, 0.08f, 0.08f}, PartRole::SirenRed),
        part(MeshKind::Box, {0.1f, 1.0f, -0.6f}, {0.08f, 0.08f, 0.08f}, PartRole::SirenBlue),
    };
    add(p, wheel({0, 0.31f, 0.72f}, 0.62f, 0.14f));
    add(p, wheel({0, 0.31f, -0.72f}, 0.62f, 0.14f));
    return p;
}

// The two boxes of each rotor cross at a single centre, which is also their pivot, so they turn as
// one. The tail rotor's blades are thin along x and sit beside the fin.
Parts helicopter() {
    Color paint = colour::police;
    Parts p = {
        part(MeshKind::Sphere, {0, 1.45f, 0.5f}, {2.1f, 2.0f, 3.8f}, PartRole::Paint, paint),
        part(MeshKind::Sphere, {0, 1.55f, 1.5f}, {1.72f, 1.5f, 1.9f}, PartRole::Glass),
        part(MeshKind::Box, {0, 0.95f, 0.5f}, {2.02f, 0.3f, 2.6f}, PartRole::Fixed, colour::white),
        part(MeshKind::Cylinder, {0, 1.75f, -3.6f}, {0.42f, 5.2f, 0.42f}, PartRole::Paint, paint,
             {90, 0, 0}),
        part(MeshKind::Box, {0, 2.35f, -6.05f}, {0.1f, 1.2f, 0.7f}, PartRole::Paint, paint,
             {-15, 0, 0}),
        part(MeshKind::Box, {0, 1.8f, -5.6f}, {1.6f, 0.06f, 0.45f}, PartRole::Paint, paint),
        part(MeshKind::Cylinder, {0, 2.6f, 0.4f}, {0.22f, 0.4f, 0.22f}, PartRole::Fixed,
             colour::trim),
        part(MeshKind::Cylinder, {0, 2.82f, 0.4f}, {0.5f, 0.12f, 0.5f}, PartRole::Fixed,
             colour::trim),
        moving(part(MeshKind::Box, {0, 2.87f, 0.4f}, {10.0f, 0.05f, 0.32f}, PartRole::Fixed,
                    colour::trim),
               Motion::Rotor),
        moving(part(MeshKind::Box, {0, 2.87f, 0.4f}, {0.32f, 0.05f, 10.0f}, PartRole::Fixed,
                    colour::trim),
               Motion::Rotor),
        moving(part(MeshKind::Box, {0.22f, 2.45f, -6.1f}, {0.04f, 1.3f, 0.14f}, PartRole::Fixed,
                    colour::trim),
               Motion::TailRotor),
        moving(part(MeshKind::Box, {0.22f, 2.45f, -6.1f}, {0.04f, 0.14f, 1.3f}, PartRole::Fixed,
                    colour::trim),
               Motion::TailRotor),
        part(MeshKind::Box, {-0.2f, 2.5f, -0.6f}, {0.16f, 0.1f, 0.16f}, PartRole::SirenRed),
        part(MeshKind::Box, {0.2f, 2.5f, -0.6f}, {0.16f, 0.1f, 0.16f}, PartRole::SirenBlue),
    };
    // x carries the side: the struts stand at 85 percent of the skid's distance and lean by
    // opposite angles, 20 and -20, so their feet spread outwards to the skids on both sides.
    for (float x : {-0.95f, 0.95f}) {
        p.push_back(part(MeshKind::Cylinder, {x, 0.06f, 0.5f}, {0.09f, 3.6f, 0.09f},
                         PartRole::Fixed, colour::steel, {90, 0, 0}));
        for (float z : {-0.3f, 1.3f}) {
            p.push_back(part(MeshKind::Box, {x * 0.85f, 0.38f, z}, {0.07f, 0.66f, 0.07f},
                             PartRole::Fixed, colour::steel, {0, 0, x > 0 ? 20.0f : -20.0f}));
        }
    }
    return p;
}

// The nose sphere is centred on the fuselage's front end at z = 6.5, so only half of it shows; the
// tail cone is turned by -90 to point backwards and overlaps the fuselage by 0.2. The wing and the
// window strip are single boxes passing through the body.
Parts plane() {
    Parts p = {
        part(MeshKind::Cylinder, {0, 2.0f, 0}, {2.2f, 13.0f, 2.2f}, PartRole::Paint, colour::white,
             {90, 0, 0}),
        part(MeshKind::Sphere, {0, 2.0f, 6.5f}, {2.2f, 2.2f, 2.6f}, PartRole::Paint, colour::white),
        part(MeshKind::Cone, {0, 2.15f, -7.8f}, {2.2f, 3.0f, 2.2f}, PartRole::Paint, colour::white,
             {-90, 0, 0}),
        part(MeshKind::Box, {0, 1.7f, 0.5f}, {16.0f, 0.25f, 2.6f}, PartRole::Secondary,
             Color::hex(0xc9ced6)),
        part(MeshKind::Box, {0, 3.6f, -7.4f}, {0.18f, 2.6f, 1.8f}, PartRole::Secondary,
             Color::hex(0xc23b3b), {-20, 0, 0}),
        part(MeshKind::Box, {0, 2.4f, -7.6f}, {5.5f, 0.15f, 1.2f}, PartRole::Secondary,
             Color::hex(0xc9ced6)),
        part(MeshKind::Box, {0, 2.45f, 0.5f}, {2.24f, 0.22f, 10.0f}, PartRole::Glass),
        part(MeshKind::Box, {0, 2.55f, 6.7f}, {1.4f, 0.4f, 0.8f}, PartRole::Glass),
    };
    for (float x : {-3.6f, 3.6f}) {
        p.push_back(part(MeshKind::Cylinder, {x, 1.25f, 0.9f}, {0.9f, 2.0f, 0.9f}, PartRole::Fixed,
                         colour::steel, {90, 0, 0}));
    }
    return p;
}

// The bow is a square block turned 45 degrees. Its half diagonal, 1.63 * 0.707 = 1.15, matches
// half the hull's 2.3 width, so the sides run on into a point at z = 3.2. A change of hull width
// needs a new block size, and the stripe's 1.645 follows the same rule for 2.32.
Parts boat() {
    Color hull = colour::white;
    Parts p = {
        part(MeshKind::Box, {0, 0.55f, -0.35f}, {2.3f, 0.9f, 4.9f}, PartRole::Paint, hull),
        part(MeshKind::Box, {0, 0.55f, 2.05f}, {1.63f, 0.9f, 1.63f}, PartRole::Paint, hull,
             {0, 45, 0}),
        part(MeshKind::Box, {0, 0.35f, -0.35f}, {2.32f, 0.16f, 4.92f}, PartRole::Secondary,
             colour::police),
        part(MeshKind::Box, {0, 0.35f, 2.05f}, {1.645f, 0.16f, 1.645f}, PartRole::Secondary,
             colour::police, {0, 45, 0}),
        part(MeshKind::Box, {0, 1.0f, -0.35f}, {2.1f, 0.04f, 4.7f}, PartRole::Fixed,
             Color::hex(0xc9a46a)),
        part(MeshKind::Box, {0, 1.35f, -0.3f}, {1.5f, 0.65f, 1.6f}, PartRole::Paint, hull),
        part(MeshKind::Box, {0, 1.45f, 0.52f}, {1.4f, 0.45f, 0.05f}, PartRole::Glass,
             Color::white(), {-20, 0, 0}),
        part(MeshKind::Box, {0, 0.9f, -2.95f}, {0.45f, 0.9f, 0.4f}, PartRole::Fixed, colour::trim),
        part(MeshKind::Box, {-0.2f, 1.72f, -0.3f}, {0.3f, 0.1f, 0.2f}, PartRole::SirenRed),
        part(MeshKind::Box, {0.2f, 1.72f, -0.3f}, {0.3f, 0.1f, 0.2f}, PartRole::SirenBlue),
    };
    return p;
}

Parts person(Color shirt, Color trousers) {
    Parts p;
    for (float x : {-0.1f, 0.1f}) {
        Motion leg = x < 0 ? Motion::LegLeft : Motion::LegRight;
        // The trouser leg and the shoe share this pivot, so both swing about the hip. The sleeve
        // and hand below do the same with the shoulder.
        Vector3 hip{x, 0.86f, 0};
        p.push_back(moving(
            part(MeshKind::Box, {x, 0.44f, 0}, {0.16f, 0.86f, 0.2f}, PartRole::Secondary, trousers),
            leg, hip));
        p.push_back(moving(part(MeshKind::Box, {x, 0.04f, 0.03f}, {0.17f, 0.08f, 0.26f},
                                PartRole::Fixed, colour::black),
                           leg, hip));
    }
    for (float x : {-0.29f, 0.29f}) {
        Motion arm = x < 0 ? Motion::ArmLeft : Motion::ArmRight;
        Vector3 shoulder{x, 1.42f, 0};
        p.push_back(moving(
            part(MeshKind::Capsule, {x, 1.13f, 0}, {0.12f, 0.6f, 0.12f}, PartRole::Paint, shirt),
            arm, shoulder));
        p.push_back(
            moving(part(MeshKind::Sphere, {x, 0.81f, 0}, {0.11f, 0.11f, 0.11f}, PartRole::Skin),
                   arm, shoulder));
    }
    add(p, {
               part(MeshKind::Box, {0, 1.16f, 0}, {0.44f, 0.62f, 0.26f}, PartRole::Paint, shirt),
               part(MeshKind::Cylinder, {0, 1.5f, 0}, {0.1f, 0.08f, 0.1f}, PartRole::Skin),
               part(MeshKind::Sphere, {0, 1.64f, 0}, {0.24f, 0.27f, 0.25f}, PartRole::Skin),
               part(MeshKind::Sphere, {0, 1.7f, -0.015f}, {0.255f, 0.17f, 0.26f}, PartRole::Fixed,
                    colour::hair),
           });
    return p;
}

// The additions have no motion, like the torso and head they sit on. The belt is 0.01 larger than
// the torso in width and depth, and the badge's back lies on the chest at z = 0.13.
Parts policeOfficer() {
    Parts p = person(Color::hex(0x2b4f8f), Color::hex(0x1b2233));
    add(p, {
               part(MeshKind::Cylinder, {0, 1.77f, 0}, {0.27f, 0.08f, 0.27f}, PartRole::Fixed,
                    colour::navy),
               part(MeshKind::Box, {0, 1.74f, 0.14f}, {0.22f, 0.02f, 0.1f}, PartRole::Fixed,
                    colour::black),
               part(MeshKind::Box, {0.1f, 1.32f, 0.135f}, {0.06f, 0.07f, 0.01f}, PartRole::Fixed,
                    colour::gold),
               part(MeshKind::Box, {0, 0.88f, 0}, {0.45f, 0.06f, 0.27f}, PartRole::Fixed,
                    colour::black),
           });
    return p;
}

// The tail is given its own pivot, near the back of the body at z = -0.32, because it wags from
// its root and not about its middle.
Parts dog() {
    Color fur = Color::hex(0xa8703a);
    Parts p = {
        part(MeshKind::Box, {0, 0.42f, -0.02f}, {0.28f, 0.26f, 0.6f}, PartRole::Paint, fur),
        part(MeshKind::Box, {0, 0.44f, 0.22f}, {0.29f, 0.3f, 0.2f}, PartRole::Paint, fur),
        part(MeshKind::Box, {0, 0.6f, 0.38f}, {0.22f, 0.2f, 0.22f}, PartRole::Paint, fur),
        part(MeshKind::Box, {0, 0.55f, 0.53f}, {0.12f, 0.1f, 0.14f}, PartRole::Secondary,
             Color::hex(0xd9b48a)),
        part(MeshKind::Box, {0, 0.58f, 0.605f}, {0.05f, 0.04f, 0.03f}, PartRole::Fixed,
             colour::black),
        part(MeshKind::Box, {-0.06f, 0.64f, 0.49f}, {0.03f, 0.03f, 0.01f}, PartRole::Fixed,
             colour::black),
        part(MeshKind::Box, {0.06f, 0.64f, 0.49f}, {0.03f, 0.03f, 0.01f}, PartRole::Fixed,
             colour::black),
        part(MeshKind::Box, {-0.09f, 0.72f, 0.34f}, {0.05f, 0.1f, 0.07f}, PartRole::Fixed,
             Color::hex(0x6b4423), {0, 0, 15}),
        part(MeshKind::Box, {0.09f, 0.72f, 0.34f}, {0.05f, 0.1f, 0.07f}, PartRole::Fixed,
             Color::hex(0x6b4423), {0, 0, -15}),
        part(MeshKind::Box, {0, 0.55f, 0.29f}, {0.24f, 0.04f, 0.06f}, PartRole::Fixed,
             Color::hex(0xd0302a)),
        moving(part(MeshKind::Box, {0, 0.54f, -0.42f}, {0.05f, 0.05f, 0.26f}, PartRole::Paint, fur,
                    {-35, 0, 0}),
               Motion::Wag, {0, 0.47f, -0.31f}),
    };
    // Legs move in diagonal pairs, as in a trot: front left with back right under LegLeft, the
    // other two under LegRight.
    const struct {
        float x, z;
        Motion motion;
    } legs[] = {{-0.09f, 0.2f, Motion::LegLeft},
                {0.09f, 0.2f, Motion::LegRight},
                {-0.09f, -0.24f, Motion::LegRight},
                {0.09f, -0.24f, Motion::LegLeft}};
    for (const auto& leg : legs) {
        p.push_back(moving(
            part(MeshKind::Box, {leg.x, 0.15f, leg.z}, {0.07f, 0.3f, 0.07f}, PartRole::Paint, fur),
            leg.motion, {leg.x, 0.3f, leg.z}));
    }
    return p;
}

Parts tree() {
    Color leaves = Color::hex(0x3f8f3a);
    return {
        part(MeshKind::Cylinder, {0, 1.1f, 0}, {0.32f, 2.2f, 0.32f}, PartRole::Fixed,
             Color::hex(0x6b4a2b)),
        part(MeshKind::Sphere, {0, 3.2f, 0}, {2.8f, 2.6f, 2.8f}, PartRole::Paint, leaves),
        part(MeshKind::Sphere, {0.3f, 4.0f, -0.2f}, {1.8f, 1.6f, 1.8f}, PartRole::Paint,
             Color::hex(0x4fa247)),
    };
}

// The arm reaches out along +z, so the model is not centred on its pole. The lamp plate lies under
// the head.
Parts streetLamp() {
    return {
        part(MeshKind::Cylinder, {0, 3.0f, 0}, {0.16f, 6.0f, 0.16f}, PartRole::Fixed,
             colour::steel),
        part(MeshKind::Cylinder, {0, 0.2f, 0}, {0.32f, 0.4f, 0.32f}, PartRole::Fixed, colour::trim),
        part(MeshKind::Box, {0, 5.95f, 0.55f}, {0.08f, 0.08f, 1.1f}, PartRole::Fixed,
             colour::steel),
        part(MeshKind::Box, {0, 5.9f, 1.1f}, {0.3f, 0.12f, 0.5f}, PartRole::Fixed, colour::trim),
        part(MeshKind::Box, {0, 5.83f, 1.1f}, {0.24f, 0.03f, 0.4f}, PartRole::Lamp),
    };
}

// The white band is a straight cylinder over a tapering cone. At its middle, y = 0.42, the cone's
// radius is about 0.078, so the band's 0.0875 stands out; a lower band would need to be wider.
Parts trafficCone() {
    Color orange = Color::hex(0xff6a13);
    return {
        part(MeshKind::Box, {0, 0.02f, 0}, {0.45f, 0.04f, 0.45f}, PartRole::Paint, orange),
        part(MeshKind::Cone, {0, 0.39f, 0}, {0.34f, 0.7f, 0.34f}, PartRole::Paint, orange),
        part(MeshKind::Cylinder, {0, 0.42f, 0}, {0.175f, 0.1f, 0.175f}, PartRole::Fixed,
             colour::white),
    };
}

Parts barrier() {
    Color red = Color::hex(0xd9342b);
    Parts p = {
        part(MeshKind::Box, {-0.9f, 0.45f, 0}, {0.08f, 0.9f, 0.3f}, PartRole::Fixed, colour::white),
        part(MeshKind::Box, {0.9f, 0.45f, 0}, {0.08f, 0.9f, 0.3f}, PartRole::Fixed, colour::white),
    };
    // Each board has three white blocks, 0.005 taller and thicker than the red one, so their faces
    // lie just in front of it on both sides.
    for (float y : {0.45f, 0.8f}) {
        p.push_back(part(MeshKind::Box, {0, y, 0}, {2.2f, 0.22f, 0.06f}, PartRole::Paint, red));
        for (float x : {-0.66f, 0.0f, 0.66f}) {
            p.push_back(part(MeshKind::Box, {x, y, 0}, {0.3f, 0.225f, 0.065f}, PartRole::Fixed,
                             colour::white));
        }
    }
    return p;
}

// Rises towards +z from ground level to 1.2 over a length of 5, a slope of about 13.5 degrees. The
// centre at half height puts its floor at y = 0.
Parts ramp() {
    return {part(MeshKind::Wedge, {0, 0.6f, 0}, {3.0f, 1.2f, 5.0f}, PartRole::Paint,
                 Color::hex(0xd8a23a))};
}

Parts spikeStrip() {
    Parts p = {part(MeshKind::Box, {0, 0.02f, 0}, {3.2f, 0.04f, 0.3f}, PartRole::Paint,
                    Color::hex(0x2a2a2a))};
    for (int i = 0; i < 12; ++i) {
        // Twelve spikes 0.264 apart run from -1.45 to 1.454, inside the strip's half width of 1.6.
        // They stand on its top at 0.04.
        float x = -1.45f + 0.264f * static_cast<float>(i);
        p.push_back(part(MeshKind::Cone, {x, 0.08f, 0}, {0.07f, 0.08f, 0.07f}, PartRole::Chrome));
    }
    return p;
}

// Lens and lamp sit on the housing's front at z = 0.35; the lens is a short cylinder turned to
// face +z.
Parts speedCamera() {
    return {
        part(MeshKind::Cylinder, {0, 1.6f, 0}, {0.14f, 3.2f, 0.14f}, PartRole::Fixed,
             colour::steel),
        part(MeshKind::Box, {0, 3.45f, 0}, {0.5f, 0.6f, 0.7f}, PartRole::Paint,
             Color::hex(0xf2c230)),
        part(MeshKind::Cylinder, {0, 3.45f, 0.37f}, {0.22f, 0.06f, 0.22f}, PartRole::Fixed,
             colour::black, {90, 0, 0}),
        part(MeshKind::Box, {0, 3.7f, 0.36f}, {0.3f, 0.08f, 0.02f}, PartRole::Lamp),
    };
}

// Measures the parts at rest, so a swinging limb may reach outside the box. Round shapes count by
// their enclosing box, which can come out too large when rotated. The list must not be empty, or
// the size would be meaningless.
Model finish(std::string name, Parts parts) {
    Vector3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (const ModelPart& p : parts) {
        Quaternion q = Quaternion::euler(p.rotation);
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner choose the sign on each axis: 5 is binary 101, so +x, -y,
            // +z.
            Vector3 c{(corner & 1 ? 0.5f : -0.5f) * p.size.x,
                      (corner & 2 ? 0.5f : -0.5f) * p.size.y,
                      (corner & 4 ? 0.5f : -0.5f) * p.size.z};
            Vector3 w = p.center + q * c;
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        }
    }
    // For the ramp, lo is (-1.5, 0, -2.5) and hi is (1.5, 1.2, 2.5), giving centre (0, 0.6, 0) and
    // size (3, 1.2, 5).
    return {std::move(name), std::move(parts), (lo + hi) * 0.5f, hi - lo};
}

}  // namespace

const std::vector<Model>& ModelLibrary::all() {
    // Built once, even when several threads arrive together, and kept until the program ends, so
    // references and pointers into it stay valid. matt has to run before finish, which takes the
    // list over.
    static const std::vector<Model> library = {
        finish(models::car, car(colour::white)),
        finish(models::policeCar, policeCar()),
        finish(models::taxi, taxi()),
        finish(models::bus, bus()),
        finish(models::truck, truck()),
        finish(models::tank, tank()),
        finish(models::motorbike, motorbike()),
        finish(models::helicopter, helicopter()),
        finish(models::plane, plane()),
        finish(models::boat, boat()),
        finish(models::person, person(Color::hex(0x3d7bd9), Color::hex(0x23304a))),
        finish(models::policeOfficer, policeOfficer()),
        finish(models::dog, dog()),
        finish(models::tree, matt(tree())),
        finish(models::streetLamp, matt(streetLamp())),
        finish(models::trafficCone, matt(trafficCone())),
        finish(models::barrier, matt(barrier())),
        finish(models::ramp, matt(ramp())),
        finish(models::spikeStrip, matt(spikeStrip())),
        finish(models::speedCamera, matt(speedCamera())),
    };
    return library;
}

// A linear search for an exact, case-sensitive name. The pointer belongs to the library; an
// unknown name gives null, which callers must check for.
const Model* ModelLibrary::find(std::string_view name) {
    for (const Model& m : all()) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

}  // namespace bl::app
