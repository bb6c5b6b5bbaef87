/*
 * Sorts a world's enabled mesh renderers into the batches of primitives that make up a frame.
 * collect() sets static renderers aside, culls the others by their bounding spheres and passes the
 * survivors to expand(), which reports one primitive for a plain shape or one for each part of a
 * model. A callback then files each primitive by visibility, opacity and shadow reach. Walking and
 * rolling come from the MotionTracker, which is updated during the loop and closed by endFrame(),
 * so collect() is meant to run once a frame.
 */
#include "app/render/render_queue.h"

#include <cmath>
#include <set>
#include <string>

#include "app/render/material_look.h"
#include "app/render/model_library.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/render/mesh_renderer.h"

namespace bl::app {

namespace {

const Material& materialOf(const MeshRenderer& r) {
    static const Material fallback;
    return r.sharedMaterial() ? *r.sharedMaterial() : fallback;
}

// Null means "draw the shape", both for an empty name and for an unknown one. A renderer is looked
// up more than once a frame, so the set of names keeps each bad one to a single warning.
const Model* modelOf(const MeshRenderer& r) {
    if (r.model.empty()) return nullptr;
    const Model* m = ModelLibrary::find(r.model);
    if (!m) {
        static std::set<std::string> warned;
        if (warned.insert(r.model).second) {
            logWarning("no model named '", r.model, "'; drawing its shape instead");
        }
    }
    return m;
}

MeshKey shapeKey(const MeshRenderer& r) {
    switch (r.shape) {
        case Shape::Box:
            return {MeshKind::Box, 0};
        case Shape::Sphere:
            return {MeshKind::Sphere, 0};
        case Shape::Cylinder:
            return {MeshKind::Cylinder, 0};
        case Shape::Capsule:
            // The capsule mesh is chosen by height over the larger width, so size (1, 2, 0.5) asks
            // for 2. The floor avoids dividing by zero.
            return MeshData::capsuleKey(r.size.y / std::fmax(0.01f, std::fmax(r.size.x, r.size.z)));
        case Shape::Plane:
            return {MeshKind::Plane, 0};
    }
    return {MeshKind::Box, 0};
}

// A model fills its renderer's size, or keeps its own when the size was left at one.
Vector3 modelScale(const MeshRenderer& r, const Model& m) {
    // A size of exactly one counts as unset: a model 2 m tall stays 2 m. A height of 3 would scale
    // it by 1.5. An axis on which the model is flat keeps a scale of 1.
    if (r.size == Vector3::one()) return Vector3::one();
    auto ratio = [](float want, float have) { return have > 1e-4f ? want / have : 1.0f; };
    return {ratio(r.size.x, m.size.x), ratio(r.size.y, m.size.y), ratio(r.size.z, m.size.z)};
}

// Read right to left: the pivot is brought to the origin, the turn is made, and the pivot goes
// back, so it stays fixed.
Matrix4 rotationAbout(Vector3 pivot, Quaternion q) {
    return Matrix4::translation(pivot) * Matrix4::rotation(q) * Matrix4::translation(-pivot);
}

// How far a model's rotors have turned (degrees). A renderer whose material carries
// "_MainRotorAngle" and "_TailRotorAngle" is turned by its scripts; any other spins on its own.
struct RotorAngles {
    float main, tail;
};

// The pose of a moving part: spun, rolled or swung from its resting place.
Matrix4 posed(const ModelPart& p, const Model& m, const MotionState& motion, float time,
              RotorAngles rotors) {
    // Motions multiply this from the left, so pivots and axes are in the model's frame, not the
    // part's own.
    Matrix4 rest = Matrix4::trs(p.center, Quaternion::euler(p.rotation), p.size);
    // Legs complete a stride cycle every 0.75 of the model's height walked.
    float stride = std::fmax(0.2f, m.size.y * 0.75f);
    // A model 2 m tall has a stride of 1.5 m, so 0.375 m into it the sine is 1 and the limb is at
    // its full 30 degrees. The speed factor reaches 1 at 1.2 m/s and eases the limbs back to rest
    // when the object stops.
    float swing = std::sin(motion.travelled / stride * 2 * mathf::pi) * 30.0f *
                  mathf::clamp01(motion.speed / 1.2f);
    switch (p.motion) {
        case Motion::None:
            return rest;
        case Motion::Rotor:
            return rotationAbout(p.pivot, Quaternion::angleAxis(rotors.main, Vector3::up())) * rest;
        case Motion::TailRotor:
            return rotationAbout(p.pivot, Quaternion::angleAxis(rotors.tail, Vector3::right())) *
                   rest;
        case Motion::Wheel: {
            float radius = std::fmax(0.05f, p.size.x * 0.5f);
            // Distance over radius is the angle in radians: 1 m on a 0.5 m radius is 2 radians,
            // about 115 degrees.
            float degrees = std::fmod(motion.travelled / radius * mathf::rad2Deg, 360.0f);
            return rotationAbout(p.pivot, Quaternion::angleAxis(degrees, Vector3::right())) * rest;
        }
        // Each arm swings with the opposite leg.
        case Motion::LegLeft:
        case Motion::ArmRight:
            return rotationAbout(p.pivot, Quaternion::angleAxis(swing, Vector3::right())) * rest;
        case Motion::LegRight:
        case Motion::ArmLeft:
            return rotationAbout(p.pivot, Quaternion::angleAxis(-swing, Vector3::right())) * rest;
        case Motion::Wag:
            return rotationAbout(p.pivot, Quaternion::angleAxis(std::sin(time * 14.0f) * 25.0f,
                                                                Vector3::up())) *
                   rest;
    }
    return rest;
}

}  // namespace

std::vector<const MeshRenderer*> RenderQueue::drawn(const World& world) {
    std::vector<const MeshRenderer*> out;
    for (MeshRenderer* r : world.findObjectsOfType<MeshRenderer>()) {
        if (r->enabled()) out.push_back(r);
    }
    return out;
}

// The radius is half the diagonal of the scaled box, so the sphere holds that box however it is
// turned: 3 by 4 by 0 gives 2.5. A size of one means the model's own size here as in modelScale(),
// and the two must agree or culling would use the wrong extent.
Bounds RenderQueue::bounds(const MeshRenderer& r) {
    const Model* m = modelOf(r);
    Vector3 extent = m && r.size == Vector3::one() ? m->size : r.size;
    Vector3 s = Vector3::scale(extent, r.transform().lossyScale());
    return {r.transform().transformPoint(r.offset), 0.5f * s.magnitude()};
}

void RenderQueue::expand(const MeshRenderer& r, const MotionState& motion, float time,
                         const PrimitiveFn& out) {
    const Transform& t = r.transform();
    Matrix4 world = Matrix4::trs(t.position(), t.rotation(), t.lossyScale());
    MaterialLook look(materialOf(r), r.gameObject().compareTag("Water"));
    const Model* m = modelOf(r);
    if (!m) {
        out(shapeKey(r), world * Matrix4::translation(r.offset) * Matrix4::scaling(r.size),
            look.shape());
        return;
    }
    // Right to left again: the box's middle moves to the origin before scaling, so the model grows
    // about its middle and `offset` places that middle, not its feet.
    Matrix4 base = world * Matrix4::translation(r.offset) * Matrix4::scaling(modelScale(r, *m)) *
                   Matrix4::translation(-m->center);
    const Material& material = materialOf(r);
    // By default the main rotor makes 3.5 turns per unit of `time` and the tail rotor 6.
    const RotorAngles rotors{material.getFloat("_MainRotorAngle", time * 1260.0f),
                             material.getFloat("_TailRotorAngle", time * 2160.0f)};
    for (const ModelPart& p : m->parts)
        out(p.mesh, base * posed(p, *m, motion, time, rotors), look.part(p, time));
}

void RenderQueue::collect(const World& world, const FrameView& view, MotionTracker& motion,
                          float dt) {
    opaque.clear();
    unshadowed.clear();
    transparent.clear();
    casters.clear();
    statics.clear();
    culled = 0;
    static const MotionState still;
    for (const MeshRenderer* r : drawn(world)) {
        // Static renderers leave before any culling, so they are neither tested here nor counted
        // in `culled`.
        if (r->isStatic) {
            statics.push_back(r);
            continue;
        }
        Bounds b = bounds(*r);
        auto layer = static_cast<std::size_t>(std::clamp(r->gameObject().layer(), 0, 31));
        // The nearest point of the sphere decides: with a limit of 100, a centre 120 away with
        // radius 30 is kept. Beyond the limit the shadow goes too. The clamp above keeps the layer
        // a valid index.
        if (Vector3::distance(view.eye, b.center) - b.radius > view.cullDistance[layer]) {
            ++culled;
            continue;
        }
        bool visible = view.frustum.intersectsSphere(b.center, b.radius);
        // An object outside the view can still throw a shadow into it, so it is kept for `casters`
        // alone.
        bool casts = r->castShadows && view.shadows &&
                     view.shadowFrustum.intersectsSphere(b.center, b.radius);
        if (!visible && !casts) {
            ++culled;
            continue;
        }
        // Only models have moving parts, so plain shapes are not tracked. A model culled for a
        // frame is forgotten by endFrame(), and its travel restarts from zero when it returns.
        const MotionState& m = r->model.empty() ? still : motion.update(*r, dt);
        Vector3 reach{b.radius, b.radius, b.radius};
        // The box around the sphere stands in for the object. With shadows off, everything solid
        // goes to `opaque`.
        MeshBatch& solid = !view.shadows || view.inShadowReach(b.center - reach, b.center + reach)
                               ? opaque
                               : unshadowed;
        expand(*r, m, view.time, [&](MeshKey key, const Matrix4& matrix, const SurfaceLook& s) {
            InstanceData instance{matrix, s};
            // Decided for each primitive, so one model can put parts in both solid and transparent
            // batches. See-through parts cast no shadow.
            bool seeThrough = s.water() || s.alpha() < 0.99f;
            if (visible) (seeThrough ? transparent : solid).add(key, instance);
            if (casts && !seeThrough) casters.add(key, instance);
        });
    }
    // Has to follow the loop, as it drops each entry that update() did not mark this frame.
    motion.endFrame();
}

}  // namespace bl::app
