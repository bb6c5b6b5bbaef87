/*
 * Loads, checks, saves and shows the player's name and age. Start fills the labels from the store;
 * an accepted edit is stored, flushed and then shown, while a rejected one is only logged and
 * leaves both store and labels as they were.
 */
#include "game/frontend/user_name_manager.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "game/state/keys.h"

namespace game {

std::optional<int> UserNameManager::ParseAge(const std::string& text) {
    int age = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes no leading plus, so one is skipped here; "+7" gives 7.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, age);
    // Refuses overflow, trailing characters ("12a" stops before the a), a lone plus, and zero or
    // less ("+-5" parses as -5).
    if (ec != std::errc() || end != last || first == last || age <= 0) return std::nullopt;
    return age;
}

void UserNameManager::showName(const std::string& name) {
    // Labels that are not set are skipped.
    for (const auto& t : {UserName, enername, UserNameGET}) {
        if (t) t->text = name;
    }
}

void UserNameManager::showAge(int age) {
    // 0 is the stored default for no age, so it shows the prompt.
    const std::string shown = age > 0 ? std::to_string(age) : "ENTER AGE";
    for (const auto& t : {AGEGET, PAGEGET}) {
        if (t) t->text = shown;
    }
}

void UserNameManager::start() {
    const std::string name = engine().store().getString(Keys::userName, "ENTER NAME");
    showName(name);
    bl::logInfo("Loaded username: ", name);
    showAge(engine().store().getInt(Keys::userAge, 0));
}

void UserNameManager::UpdateUserName(bl::InputField& newNameInput) {
    const std::string name = newNameInput.text();
    if (name.empty()) {
        bl::logInfo("Invalid input for username.");
        return;
    }
    engine().store().setString(Keys::userName, name);
    engine().store().flush();
    showName(name);
    bl::logInfo("Username updated to: ", name);
}

void UserNameManager::UpdateUserAge(bl::InputField& newAgeInput) {
    auto age = ParseAge(newAgeInput.text());
    if (!age) {
        bl::logInfo("Invalid input for age.");
        return;
    }
    engine().store().setInt(Keys::userAge, *age);
    engine().store().flush();
    showAge(*age);
    bl::logInfo("User age updated to: ", *age);
}

}  // namespace game
