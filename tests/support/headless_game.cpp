/*
 * Builds an engine for a test, steps it by hand and reads its objects by path. Lookups go through
 * `tryObject`; `object`, `label` and `fill` add a test failure when what they need is absent,
 * while `tryObject` and `click` leave that to the caller.
 */
#include "tests/support/headless_game.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace bl::test {

HeadlessGame::HeadlessGame() {
    init({});
}

HeadlessGame::HeadlessGame(EngineConfig config) {
    init(std::move(config));
}

void HeadlessGame::init(EngineConfig config) {
    auto clock = std::make_unique<ManualClock>();
    clock_ = clock.get();
    if (!config.clock) config.clock = std::move(clock);
    engine_ = std::make_unique<Engine>(std::move(config));
    engine_->log().setEchoLevel(LogLevel::Warning);
}

void HeadlessGame::step(int frames, double frameTime) {
    for (int i = 0; i < frames; ++i)
        engine_->step(frameTime);
}

void HeadlessGame::runFor(double seconds, double frameTime) {
    // Adding 0.5 rounds to the nearest frame, where the cast alone would turn 179.999 into 179. A
    // time under half a frame runs no frame at all.
    int frames = static_cast<int>(seconds / frameTime + 0.5);
    step(frames, frameTime);
}

GameObject* HeadlessGame::tryObject(std::string_view path) {
    return world().findIncludingInactive(path);
}

GameObject& HeadlessGame::object(std::string_view path) {
    GameObject* o = tryObject(path);
    if (!o) {
        ADD_FAILURE() << "no object at '" << path << "'";
        // A stand-in of this game's own world, so the failing test reads on safely.
        if (!missing_) missing_ = &world().createObject("(missing)");
        return *missing_;
    }
    return *o;
}

bool HeadlessGame::click(std::string_view path) {
    GameObject* o = tryObject(path);
    // False stands for a missing object as well as a refused click, and neither adds a failure, so
    // the caller has to check the result.
    return o && engine_->ui().click(*o);
}

std::string HeadlessGame::label(std::string_view path) {
    Text* t = object(path).getComponent<Text>();
    if (!t) {
        ADD_FAILURE() << "'" << path << "' has no text";
        return "";
    }
    return t->text;
}

float HeadlessGame::fill(std::string_view path) {
    Image* i = object(path).getComponent<Image>();
    if (!i) {
        ADD_FAILURE() << "'" << path << "' has no image";
        return -1;
    }
    return i->fillAmount();
}

bool HeadlessGame::logged(std::string_view text) const {
    return engine_->log().contains(text);
}

std::size_t HeadlessGame::loggedCount(std::string_view text) const {
    return engine_->log().count(text);
}

}  // namespace bl::test
