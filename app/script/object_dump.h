#pragma once

#include <ostream>

namespace bl {
class GameObject;
}

namespace bl::app {

// Prints an object and everything below it, one object a line, indented by depth: its name,
// whether it is active, and its components with their widget values, e.g.
//   MainMenuCanvas/MenuPage (active): RectTransform, Image fill=1 interactable=true
//     Title (active): RectTransform, Text text="BLUELIGHT"
// The first line names the object by its path, so it can be pasted into a script.
class ObjectDump {
  public:
    static void write(std::ostream& out, const GameObject& object);
};

}  // namespace bl::app
