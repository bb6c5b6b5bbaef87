/*
 * Makes the recipes for shots and their effects, for either the helicopter's or the boats' weapon
 * set. Nothing is spawned here: each template keeps a function that fills in an empty object when
 * the template is used. The effects are made first because the bullet and missile recipes carry
 * copies of them to leave behind on impact. The set changes masses and lifetimes and is passed on
 * to the scripts.
 */
#include "content/gameplay/weapon_templates.h"

#include "content/audio/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/vehicles/bullet_script.h"
#include "game/vehicles/missile_script.h"

namespace content {

using game::BulletScript;
using game::MissileScript;
using game::WeaponSet;

namespace {

using bl::Color;
using bl::GameObject;

// The settings are captured by value, since the function runs long after this call has returned. A
// null sound means no audio source is added at all.
bl::Template effect(const char* name, bl::ParticleEffect kind, float size, float life,
                    bl::AudioClipRef sound) {
    return bl::Template(name, [kind, size, life, sound](GameObject& root) {
        auto& particles = root.addComponent<bl::ParticleSystem>();
        particles.effect = kind;
        particles.loop = false;
        particles.duration = life;
        particles.size = size;
        if (sound) {
            auto& source = root.addComponent<bl::AudioSource>();
            source.clip = sound;
            source.playOnAwake = true;
        }
        // Half a second beyond the effect's own length lets the last particles fade: the
        // explosion, at 1.6 s, is removed after 2.1 s.
        root.world().destroy(root, life + 0.5f);
    });
}

// A projectile's body: light, fast, and drawn as a glowing slug.
bl::Rigidbody& projectileBody(GameObject& root, float mass, bool gravity) {
    auto& body = root.addComponent<bl::Rigidbody>();
    body.setMass(mass);
    body.setUseGravity(gravity);
    body.setAngularDrag(0);
    return body;
}

}  // namespace

WeaponTemplates weaponTemplates(WeaponSet set) {
    WeaponTemplates t;
    t.explosion =
        effect("Explosion", bl::ParticleEffect::Explosion, 6, 1.6f, SoundBank::explosion());
    t.smallExplosion = effect("BulletHit", bl::ParticleEffect::Sparks, 1.2f, 0.5f, nullptr);
    t.splash = effect("WaterSplash", bl::ParticleEffect::Splash, 3, 1.2f, nullptr);
    // Copies for the functions below to capture; a reference into the local t would dangle once
    // this function returns.
    const bl::Template burst = t.smallExplosion, blast = t.explosion, splash = t.splash;
    // A bullet leaves the muzzle at the set's push divided by its mass: about 80 m/s.
    const float bulletMass = set == WeaponSet::Boat ? 0.19f : 1.25f;
    t.bullet = bl::Template("Bullet", [set, bulletMass, burst, splash](GameObject& root) {
        root.setTag("Bullet");
        // Wider than it looks: the sphere is 0.36 m across, while the drawn slug is 0.12 m, so
        // near misses still count.
        auto& shape = root.addComponent<bl::SphereCollider>();
        shape.setRadius(0.18f);
        projectileBody(root, bulletMass, false);
        auto& look = root.addComponent<bl::MeshRenderer>();
        look.shape = bl::Shape::Capsule;
        look.size = {0.12f, 0.12f, 0.7f};
        look.castShadows = false;
        look.material().setColor(Color::hex(0xffd24a));
        look.material().setColor("_EmissionColor", Color::hex(0xffb020));
        auto& script = root.addComponent<BulletScript>();
        script.set = set;
        script.explosionPrefab = burst;
        script.waterSplashPrefab = splash;
    });
    // Serves both sides. Enemy is tested before the set when the mass is chosen, so an enemy
    // missile weighs 2 in either set.
    auto missile = [set, blast, splash](bool enemy) {
        return bl::Template(
            enemy ? "EnemyMissile" : "Missile", [set, blast, splash, enemy](GameObject& root) {
                root.setTag("Missile");
                auto& shape = root.addComponent<bl::CapsuleCollider>();
                shape.setRadius(0.25f);
                shape.setHeight(1.6f);
                // Lays the capsule along z, matching the 1.6 m length of the drawn body.
                shape.setDirection(2);
                // Leaves its pod at the push divided by this: 60 to 90 m/s, and drops slowly.
                auto& body =
                    projectileBody(root, enemy ? 2 : (set == WeaponSet::Boat ? 1.5f : 1), true);
                auto& look = root.addComponent<bl::MeshRenderer>();
                look.shape = bl::Shape::Capsule;
                look.size = {0.35f, 0.35f, 1.6f};
                look.material().setColor(enemy ? Color::hex(0xb02020) : Color::hex(0xe8ecf2));
                // The body ends 0.8 m behind its centre, so smoke 1 m back starts just clear of
                // the tail.
                GameObject& trail = root.world().createObject("Trail", &root.transform());
                trail.transform().setLocalPosition({0, 0, -1});
                auto& smoke = trail.addComponent<bl::ParticleSystem>();
                smoke.effect = bl::ParticleEffect::Smoke;
                smoke.size = 0.8f;
                smoke.color = Color::hex(0xd8d8d8);
                auto& script = root.addComponent<MissileScript>();
                script.set = set;
                script.isEnemyMissile = enemy;
                script.explosionPrefab = blast;
                script.waterSplashPrefab = splash;
                script.particle_following = &smoke;
                script.rigidbody = &body;
                script.collider = &shape;
                // An enemy's missile on the boat's side lives until it hits; make sure it ends.
                if (enemy || set == WeaponSet::Boat) root.world().destroy(root, 12);
            });
    };
    t.missile = missile(false);
    t.enemyMissile = missile(true);
    return t;
}

}  // namespace content
