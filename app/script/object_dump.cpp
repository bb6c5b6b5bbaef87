/*
 * Prints an object and everything below it as an indented tree, one line per object, with its
 * state, its components and their widget values.
 */
#include "app/script/object_dump.h"

#include <string>

#include "app/script/object_finder.h"
#include "app/script/widget_values.h"
#include "engine/core/game_object.h"

namespace bl::app {

namespace {

void writeObject(std::ostream& out, const GameObject& o, int depth, const std::string& name) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << name << " ("
        << (o.activeInHierarchy() ? std::string("active") : ObjectFinder::inactivity(o)) << ")";
    // Becomes a comma after the first component, so an object without components prints neither.
    const char* separator = ": ";
    for (const auto& c : o.components()) {
        out << separator << c->typeName();
        separator = ", ";
        if (!c->enabled()) out << " (disabled)";
        for (const WidgetField& f : WidgetValues::of(*c))
            out << " " << WidgetValues::describe(f);
    }
    out << "\n";
    for (const Transform* child : o.transform().children())
        writeObject(out, child->gameObject(), depth + 1, child->gameObject().name());
}

}  // namespace

// Only the top line carries the full path; descendants show their bare names, placed by
// indentation.
void ObjectDump::write(std::ostream& out, const GameObject& object) {
    writeObject(out, object, 0, ObjectFinder::pathOf(object));
}

}  // namespace bl::app
