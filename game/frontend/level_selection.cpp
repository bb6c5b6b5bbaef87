/*
 * Collects the numbered level buttons, opens those the player may enter and turns a choice of mode
 * or level into saved values and a scene change. At start the buttons are gathered before their
 * locks are set, because the locking walks the gathered list. Scene changes go through `load`,
 * which shows the overlay and leaves the target's name for it; the loading itself happens in
 * `LoadScene`.
 */
#include "game/frontend/level_selection.h"

#include <algorithm>
#include <charconv>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/frontend/front_end_sound.h"
#include "game/frontend/load_scene.h"
#include "game/services/analytics.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "game/state/show.h"

namespace game {

bl::Ref<LevelSelection> LevelSelection::instance;

namespace {

// The button's own lock icon (its second child) and face (its first).
void showChild(const bl::Button& b, int index, bool on) {
    // A button with too few children is left as it is.
    bl::Transform& t = b.transform();
    if (t.childCount() > index) t.child(index)->gameObject().setActive(on);
}

}  // namespace

std::optional<int> LevelSelection::LevelNumber(const std::string& name) {
    int n = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // `from_chars` stops at the first character that does not fit, so "12a" ends short of the
    // name's end and is refused. A number too large for an int sets `ec`. A leading minus is
    // accepted, a leading plus or space is not.
    if (name.empty() || ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return n;
}

void LevelSelection::awake() {
    instance = this;
}

void LevelSelection::onDestroy() {
    // Only its own registration is cleared: if another instance has since taken the place in
    // `awake`, that one stays.
    if (instance.get() == this) instance = nullptr;
}

void LevelSelection::start() {
    // Clears any slowed or stopped time and any audio pause still in force when this screen opens.
    engine().time().setTimeScale(1);
    engine().audio().setPaused(false);
    show(LoadingScreen, false);
    cacheLevelButtons();
    initialiseLevels();
    const bl::KeyValueStore& store = engine().store();
    // 2 is the stored mark of an unlocked mode, written by `unlockMode` and tested again in
    // `playMode`. A missing entry counts as locked.
    show(mode3Locked, store.getInt(Keys::UnlockMode3, 0) != 2);
    show(mode4locked, store.getInt(Keys::UnlockMode4, 0) != 2);
    // Must come before `ShowMB`, which does nothing without a handler.
    handler = AdsManager::Instance;
    ShowMB();
}

// A level is a button's place in the sorted list, not the number in its name: buttons named 1, 2
// and 5 become levels 0, 1 and 2. Each run adds click handlers, so running it twice on the same
// buttons would make one click call `PlayLevel` twice.
void LevelSelection::cacheLevelButtons() {
    LevelButtons.clear();
    if (!LevelsPanel) return;
    std::vector<std::pair<int, bl::Button*>> numbered;
    // The walk covers every depth below the panel, so buttons may sit inside rows or pages; the
    // panel itself is not considered.
    std::vector<bl::Transform*> stack(LevelsPanel->transform().children().begin(),
                                      LevelsPanel->transform().children().end());
    while (!stack.empty()) {
        bl::Transform* t = stack.back();
        stack.pop_back();
        for (bl::Transform* c : t->children())
            stack.push_back(c);
        auto* b = t->gameObject().getComponent<bl::Button>();
        if (!b) continue;
        if (auto n = LevelNumber(t->gameObject().name())) {
            numbered.emplace_back(*n, b);
        } else {
            bl::logWarning("LevelSelection: level button '", t->gameObject().name(),
                           "' is not named by a number; it is left out");
        }
    }
    // Only the numbers are compared. Two buttons with the same number both stay and take
    // neighbouring levels.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The handlers capture this reference and test it before the call, since a button may outlive
    // this component.
    bl::Ref<LevelSelection> self(this);
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        bl::Button* b = numbered[i].second;
        LevelButtons.emplace_back(b);
        const int level = static_cast<int>(i);
        b->onClick.add([self, level] {
            if (self) self->PlayLevel(level);
        });
    }
}

void LevelSelection::initialiseLevels() {
    show(ModeSelection, true);
    show(LevelSelections, false);
    const int reached = SaveData::Instance().Level();
    const int count = static_cast<int>(LevelButtons.size());
    if (Locked) {
        // Everything is locked first, so the loop below only has to open what is allowed.
        for (const auto& b : LevelButtons) {
            if (!b) continue;
            b->interactable = false;
            showChild(*b, 1, true);
        }
        // The smallest of the three bounds wins: with 10 buttons, 4 levels reached and 6 playable,
        // buttons 0 to 3 open.
        for (int i = 0; i < count && i < reached && i < PlayableLevels; ++i) {
            const auto& b = LevelButtons[static_cast<std::size_t>(i)];
            if (!b) continue;
            b->interactable = true;
            showChild(*b, 1, false);
        }
    } else {
        // Progress plays no part here; `PlayableLevels` alone decides what opens.
        for (int i = 0; i < count; ++i) {
            const auto& b = LevelButtons[static_cast<std::size_t>(i)];
            if (!b) continue;
            const bool open = i < PlayableLevels;
            b->interactable = open;
            if (open) showChild(*b, 0, true);
        }
    }
}

void LevelSelection::load(Scenes scene) {
    show(LoadingScreen, true);
    // The name is static, so no reference to the overlay's component is needed.
    LoadScene::SceneName = sceneName(scene);
}

void LevelSelection::playMode(int modeID) {
    bl::KeyValueStore& store = engine().store();
    SaveData::Instance().setModeID(modeID);
    switch (modeID) {
        case 1:
            show(Image, true);
            show(ModeSelection, false);
            load(NextScene);
            store.setInt(Keys::Mode, 1);
            break;
        case 2:
            show(ModeSelection, false);
            load(NextScene);
            store.setInt(Keys::Mode, 2);
            break;
        case 3:
            if (store.getInt(Keys::UnlockMode3, 0) == 2) {
                show(ModeSelection, false);
                show(LoadingScreen, true);
                // Sets the current level to 0, replacing one chosen earlier. Modes 1 and 2 leave
                // the current level untouched.
                PlayLevel(0);
                store.setInt(Keys::Mode, 2);
            }
            break;
        case 4:
            if (store.getInt(Keys::UnlockMode4, 0) == 2) {
                show(ModeSelection, false);
                show(LoadingScreen, true);
                PlayLevel(0);
                store.setInt(Keys::Mode, 4);
            }
            break;
        default:
            break;
    }
    FrontEndSound::Click();
    Analytics::Log(AnalyticsEvents::LS_Like_Ads_Btn);
}

// Updates the screen and the store together, so the mode can be played at once and stays open
// later. Other numbers are ignored.
void LevelSelection::unlockMode(int modeNumber) {
    if (modeNumber == 4) {
        show(mode4locked, false);
        engine().store().setInt(Keys::UnlockMode4, 2);
    } else if (modeNumber == 3) {
        show(mode3Locked, false);
        engine().store().setInt(Keys::UnlockMode3, 2);
    }
}

void LevelSelection::PlayLevel(int level) {
    // Counted from 0, as in the button list.
    SaveData::Instance().CurrentLevel = level;
    load(NextScene);
}

void LevelSelection::ModeSelected() {
    load(NextScene);
}

void LevelSelection::BackBtn() {
    load(PreviousScene);
    Analytics::Log(AnalyticsEvents::LS_Back_Mode_Player_Btn);
}

void LevelSelection::ShowMB() {
    if (handler) handler->ShowMediumRect();
}

void LevelSelection::ModeSelectionBtn() {
    Analytics::Log(AnalyticsEvents::LS_Mode_Selection_Btn);
}

}  // namespace game
