#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace game {

// The player's profile, a name and an age, on the profile panel and wherever the name shows.
class UserNameManager : public bl::Component {
  public:
    bl::Ref<bl::Text> UserName;
    bl::Ref<bl::Text> enername;
    bl::Ref<bl::Text> UserNameGET;
    bl::Ref<bl::Text> AGEGET;
    bl::Ref<bl::Text> PAGEGET;

    // The age typed in, or none unless it is a whole decimal number above 0.
    static std::optional<int> ParseAge(const std::string& text);

    void UpdateUserName(bl::InputField& newNameInput);
    void UpdateUserAge(bl::InputField& newAgeInput);

    void start() override;

  private:
    void showName(const std::string& name);
    void showAge(int age);
};

}  // namespace game
