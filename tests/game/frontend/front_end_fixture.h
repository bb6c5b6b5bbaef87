#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "content/scenes/scene_registry.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "packages/analytics/cloud_analytics.h"
#include "packages/analytics/event_journal.h"
#include "packages/analytics/game_analytics.h"
#include "tests/support/headless_game.h"

namespace bl::test {

// A headless game with both analytics services writing to one journal, so a test sees which
// events reached which service.
class FrontEndGame : public HeadlessGame {
  public:
    FrontEndGame() {
        Engine& e = engine();
        e.addSystem(
            std::make_unique<analytics::CloudAnalytics>(e, analytics::EventOutputs{journal, {}}));
        e.addSystem(
            std::make_unique<analytics::GameAnalytics>(e, analytics::EventOutputs{journal, {}}));
    }
    // How many events of `name` reached "cloud", "game", or either when empty.
    std::size_t sent(const std::string& name, const std::string& service = "") const {
        return journal->countOf(name, service);
    }
    std::shared_ptr<analytics::EventJournal> journal = std::make_shared<analytics::EventJournal>();

    // Objects by a path that may start at any object, not only at a root ("Panel/Button"),
    // inactive ones included.
    GameObject* tryObject(std::string_view path) {
        const std::size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (const auto& o : world().objects()) {
            if (!o || o->name() != first) continue;
            if (slash == std::string_view::npos) return o.get();
            if (Transform* t = o->transform().find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    GameObject& object(std::string_view path) {
        GameObject* o = tryObject(path);
        if (!o) {
            ADD_FAILURE() << "no object at '" << path << "'";
            return HeadlessGame::object(path);
        }
        return *o;
    }
    bool click(std::string_view path) {
        GameObject* o = tryObject(path);
        return o && engine().ui().click(*o);
    }
    std::string label(std::string_view path) {
        Text* t = object(path).getComponent<Text>();
        return t ? t->text : "(no text)";
    }
    float fill(std::string_view path) {
        Image* i = object(path).getComponent<Image>();
        return i ? i->fillAmount() : -1;
    }
    // The game's scenes registered and `scene` opened on a screen of `size`, two frames on.
    void openScene(const std::string& scene, Vector2 size = {1280, 720}) {
        content::registerScenes(engine().scenes());
        engine().ui().setScreenSize(size);
        engine().scenes().activateNow(scene);
        step(2);
    }
};

}  // namespace bl::test
