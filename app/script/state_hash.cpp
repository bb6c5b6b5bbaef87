/*
 * Feeds a running engine's state into one 64-bit hash in a fixed order and prints that number as
 * text. The scene name and time scale go in first, then the store, then the objects, so order
 * counts as well as content: the same objects listed in another order give another hash. Typed
 * feeders fix each value's width and rounding before its bytes go in. Widget values come from
 * WidgetValues::of, so a field added or renamed there moves the hashes too.
 */
#include "app/script/state_hash.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <typeinfo>
#include <variant>

#include "app/script/widget_values.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"

namespace bl::app {

namespace {

// 64-bit FNV-1a over a canonical stream of values.
class Fnv {
  public:
    void bytes(const void* data, std::size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    void integer(std::int64_t v) {
        // Byte by byte, low first, so the stream is the same on any machine.
        for (int i = 0; i < 8; ++i) {
            auto b = static_cast<unsigned char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xff);
            bytes(&b, 1);
        }
    }
    // The length goes in before the characters, so neighbouring texts cannot run together: "ab"
    // then "c" and "a" then "bc" give different streams.
    void text(std::string_view s) {
        integer(static_cast<std::int64_t>(s.size()));
        bytes(s.data(), s.size());
    }
    // Rounded to a multiple of `step`; anything not finite counts as one odd value.
    void rounded(double v, double step) {
        double q = std::isfinite(v) ? std::round(v / step) : 0;
        // The cast needs a value inside 64 bits, whose end is near 9.22e18, so a finite value too
        // large for it shares the odd value too. With a step of 0.001, 1.2344 becomes 1234.
        bool fits = std::isfinite(v) && std::fabs(q) < 9e18;
        integer(fits ? static_cast<std::int64_t>(q) : std::numeric_limits<std::int64_t>::min());
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

constexpr double kPositionStep = 1e-3;
constexpr double kFractionStep = 1e-4;

void hashStore(Fnv& h, const KeyValueStore& store) {
    for (const std::string& key : store.keys()) {
        auto value = store.read(key);
        if (!value) continue;
        h.text(key);
        // The type goes in ahead of the value; without it an integer 0 and a decimal 0.0 would
        // feed the same eight bytes.
        h.integer(static_cast<std::int64_t>(value->index()));
        if (auto* i = std::get_if<std::int32_t>(&*value)) h.integer(*i);
        if (auto* f = std::get_if<float>(&*value)) h.rounded(*f, 1e-6);
        if (auto* s = std::get_if<std::string>(&*value)) h.text(*s);
    }
}

void hashObject(Fnv& h, const GameObject& o) {
    h.text(o.name());
    h.integer(o.activeSelf());
    h.integer(o.activeInHierarchy());
    const Transform& t = o.transform();
    Vector3 p = t.position();
    for (float v : {p.x, p.y, p.z})
        h.rounded(v, kPositionStep);
    // q and -q are one rotation.
    Quaternion q = t.rotation();
    // Flipping all four parts when w is negative brings both forms together: (0, 0, 0, -1) is fed
    // as (0, 0, 0, 1).
    float sign = q.w < 0 ? -1.0f : 1.0f;
    for (float v : {q.x, q.y, q.z, q.w})
        h.rounded(sign * v, kFractionStep);
    Vector3 s = t.lossyScale();
    for (float v : {s.x, s.y, s.z})
        h.rounded(v, kFractionStep);
    for (const auto& c : o.components()) {
        // The mangled type name: the same on every run and far cheaper than the readable one.
        h.text(typeid(*c).name());
        h.integer(c->enabled());
        for (const WidgetField& f : WidgetValues::of(*c)) {
            h.text(f.name);
            if (auto* b = std::get_if<bool>(&f.value)) h.integer(*b);
            if (auto* i = std::get_if<int>(&f.value)) h.integer(*i);
            if (auto* x = std::get_if<float>(&f.value)) h.rounded(*x, kFractionStep);
            if (auto* str = std::get_if<std::string>(&f.value)) h.text(*str);
        }
    }
}

}  // namespace

std::uint64_t StateHash::of(Engine& engine) {
    Fnv h;
    h.text(engine.scenes().activeScene().name);
    h.rounded(engine.time().timeScale(), kFractionStep);
    hashStore(h, engine.store());
    for (const auto& o : engine.world().objects()) {
        // An object counts as gone once its destruction is pending, even while the world still
        // lists it.
        if (o && !o->isDestroyPending()) hashObject(h, *o);
    }
    return h.value();
}

std::string StateHash::hex(std::uint64_t hash) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

std::string StateHash::line(std::int64_t frame, std::uint64_t hash) {
    return "state hash at frame " + std::to_string(frame) + ": " + hex(hash);
}

}  // namespace bl::app
