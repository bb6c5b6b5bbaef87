/*
 * Lays out rectangles, orders graphics for drawing and routes pointer events. canvasRect works in
 * canvas units, and screenRect multiplies them by the canvas scale so that hitTest can compare
 * with screen points. For real input, processPointer finds a graphic with hitTest, and down looks
 * up its handler and records a Pointer that later drags and the release use. click, press, release
 * and drag send scripted events through the same down and up, under their own ids and without a
 * hit test.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace bl {

float UiSystem::scale(const Canvas& canvas) const {
    // Match width and height half each, as phone games lay out for any aspect.
    float w = canvas.referenceSize.x > 0 ? screen_.x / canvas.referenceSize.x : 1;
    float h = canvas.referenceSize.y > 0 ? screen_.y / canvas.referenceSize.y : 1;
    // The logarithms need positive factors and callers divide by the result, so a screen without
    // area gets 1.
    if (w <= 0 || h <= 0) return 1;
    if (canvas.expand) return std::min(w, h);
    // Averaging the logarithms gives sqrt(w * h): factors 2 and 1 give about 1.41, where `expand`
    // gives 1.
    return std::pow(2.0f, 0.5f * std::log2(w) + 0.5f * std::log2(h));
}

// With `expand` and a 1280x720 reference, a 720x1280 screen has scale 0.5625, so the canvas is
// 1280 wide and about 2276 high.
Rect UiSystem::canvasSpace(const Canvas& canvas) const {
    float s = scale(canvas);
    return {0, 0, screen_.x / s, screen_.y / s};
}

Canvas* UiSystem::canvasOf(const GameObject& object) const {
    return object.getComponentInParent<Canvas>();
}

// Recurses up through parents that have a RectTransform. A canvas's own rectangle ignores its
// anchors and fills the canvas space. Under a parent without a RectTransform the whole canvas
// serves as the parent, and without a canvas the screen does.
Rect UiSystem::canvasRect(const RectTransform& rt) const {
    const GameObject* parentObject = rt.gameObject().parent();
    Rect parent;
    const RectTransform* parentRect =
        parentObject ? parentObject->getComponent<RectTransform>() : nullptr;
    const bool isCanvas = rt.getComponent<Canvas>() != nullptr;
    float inset = 0;
    if (parentRect && !isCanvas) {
        parent = canvasRect(*parentRect);
        // Only a rectangle laid out directly against the canvas adds the inset; deeper ones get it
        // through their parent's rectangle.
        if (const Canvas* c = parentObject->getComponent<Canvas>()) inset = c->topInset;
    } else if (Canvas* c = canvasOf(rt.gameObject())) {
        parent = canvasSpace(*c);
        if (isCanvas) return parent;
        inset = c->topInset;
    } else {
        parent = {0, 0, screen_.x, screen_.y};
    }
    // The canvas's top inset moves what hangs from its top edge down, less and less toward the
    // middle: the middle and the bottom stay where they are.
    const auto drop = [inset](float anchorY) { return inset * std::max(0.0f, 1 - 2 * anchorY); };
    float ax0 = parent.x + parent.width * rt.anchorMin.x;
    // With an inset of 60, anchor 0 drops by 60, 0.25 by 30, and 0.5 or more by nothing. A
    // rectangle stretched from 0 to 1 thus loses 60 of its height at the top.
    float ay0 = parent.y + parent.height * rt.anchorMin.y + drop(rt.anchorMin.y);
    float ax1 = parent.x + parent.width * rt.anchorMax.x;
    float ay1 = parent.y + parent.height * rt.anchorMax.y + drop(rt.anchorMax.y);
    float w = (ax1 - ax0) + rt.size.x;
    float h = (ay1 - ay0) + rt.size.y;
    // The pivot sits at the anchors' point (moved by `position`) for fixed-size rectangles, and
    // the stretched rectangle is centred between its anchors.
    float px = ax0 + (ax1 - ax0) * rt.pivot.x + rt.position.x;
    float py = ay0 + (ay1 - ay0) * rt.pivot.y + rt.position.y;
    // For example, anchors and pivot (1, 0), position (-10, 10) and size 200x50 in a parent 1280
    // wide at the origin, without inset, put the pivot at x 1270 and the left edge at 1070.
    return {px - w * rt.pivot.x, py - h * rt.pivot.y, w, h};
}

Rect UiSystem::screenRect(const RectTransform& rt) const {
    Rect r = canvasRect(rt);
    Canvas* c = canvasOf(rt.gameObject());
    float s = c ? scale(*c) : 1;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

float UiSystem::alpha(const GameObject& object) const {
    float a = 1;
    forEachCanvasGroup(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        // Every group up to one that ignores its parents counts, so the walk is not stopped early.
        return true;
    });
    return a;
}

bool UiSystem::visible(const GameObject& object) const {
    return object.activeInHierarchy() && canvasOf(object) && alpha(object) > 0;
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out = engine_.world().findObjectsOfType<Canvas>();
    std::erase_if(out, [](Canvas* c) { return !c->isActiveAndEnabled(); });
    // Nested canvases draw with their root.
    std::erase_if(out, [this](Canvas* c) {
        // Asked of the parent, so that a canvas does not count as nested in itself.
        GameObject* p = c->gameObject().parent();
        return p && canvasOf(*p);
    });
    // Stable, so canvases of equal order keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<Graphic*> UiSystem::paintOrder(const Canvas& canvas) const {
    std::vector<Graphic*> out;
    // Parents come before their children, so children draw on top. An inactive object cuts off its
    // whole subtree, while a disabled graphic leaves only itself out. The lambda receives itself
    // as `self` in order to recurse.
    auto walk = [&](auto&& self, const GameObject& o) -> void {
        if (!o.activeInHierarchy()) return;
        for (Graphic* g : o.getComponents<Graphic>()) {
            if (g->enabled()) out.push_back(g);
        }
        for (Transform* c : o.transform().children())
            self(self, c->gameObject());
    };
    walk(walk, canvas.gameObject());
    return out;
}

Graphic* UiSystem::hitTest(Vector2 screenPoint) const {
    // True when a group lets touches through, in which case the graphic is passed over. The
    // visitor's assignment ends the walk at the first such group.
    auto blocked = [](const GameObject& object) {
        bool through = false;
        forEachCanvasGroup(object,
                           [&](const CanvasGroup& g) { return !(through = !g.blocksRaycasts); });
        return through;
    };
    std::vector<Canvas*> all = canvases();
    // Both lists are in drawing order, so walking them backwards meets the topmost graphic first.
    for (auto c = all.rbegin(); c != all.rend(); ++c) {
        std::vector<Graphic*> order = paintOrder(**c);
        for (auto g = order.rbegin(); g != order.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->raycastTarget || blocked(graphic->gameObject())) continue;
            const RectTransform* rt = graphic->getComponent<RectTransform>();
            if (rt && screenRect(*rt).contains(screenPoint)) return graphic;
        }
    }
    return nullptr;
}

// A disabled handler is skipped and the search goes on upward. It ends at the nearest canvas
// object, whose own components are still tried.
Component* UiSystem::handlerFor(GameObject& object) const {
    for (GameObject* o = &object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
        }
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

// The result points into pointers_, so adding or erasing an entry makes it invalid.
UiSystem::Pointer* UiSystem::pointer(int id) {
    for (Pointer& p : pointers_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

void UiSystem::down(int id, GameObject* object, Vector2 canvasPos) {
    Component* handler = object ? handlerFor(*object) : nullptr;
    // Recorded before the handler runs, so a release made from inside it finds the pointer. A
    // press on nothing is recorded too, without a target.
    pointers_.push_back({id, Ref<Component>(handler), Ref<GameObject>(object), canvasPos});
    if (handler) {
        dynamic_cast<PointerHandler*>(handler)->onPointerDown({id, canvasPos, {}});
    }
}

void UiSystem::up(int id, Vector2 canvasPos, bool over) {
    Pointer* p = pointer(id);
    if (!p) return;
    // Copied and erased before any event goes out, because a handler may press or release and so
    // change pointers_.
    Pointer released = *p;
    std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
    if (Component* handler = released.target.get()) {
        auto* h = dynamic_cast<PointerHandler*>(handler);
        PointerEvent e{id, canvasPos, {}};
        h->onPointerUp(e);
        // The target is looked up again, as onPointerUp may have led to its removal.
        if (over && released.target.get()) h->onPointerClick(e);
    }
}

void UiSystem::processPointer(const Input& input) {
    Vector2 screenPos = input.mousePosition();
    // Divides by the scale of the pressed object's canvas, so a drag keeps the same units wherever
    // the pointer goes.
    auto toCanvas = [&](GameObject* o) {
        Canvas* c = o ? canvasOf(*o) : nullptr;
        float s = c ? scale(*c) : 1;
        return screenPos / s;
    };
    // Press, move and release are handled in this order, so a press and release within one frame
    // still make a full click.
    if (input.getMouseButtonDown(0)) {
        Graphic* hit = hitTest(screenPos);
        GameObject* object = hit ? &hit->gameObject() : nullptr;
        down(0, object, toCanvas(object));
    }
    if (Pointer* p = pointer(0)) {
        Vector2 pos = toCanvas(p->pressedObject.get());
        // A new press was just stored with its position, so it sends no drag unless that position
        // has changed.
        if (pos.x != p->position.x || pos.y != p->position.y) {
            Vector2 delta = pos - p->position;
            p->position = pos;
            if (Component* handler = p->target.get()) {
                dynamic_cast<PointerHandler*>(handler)->onDrag({0, pos, delta});
            }
        }
    }
    if (input.getMouseButtonUp(0)) {
        Pointer* p = pointer(0);
        if (p) {
            Graphic* hit = hitTest(screenPos);
            GameObject* pressed = p->pressedObject.get();
            bool over =
                hit && pressed && hit->gameObject().transform().isChildOf(pressed->transform());
            up(0, toCanvas(pressed), over);
        }
    }
}

GameObject* UiSystem::focused() const {
    return focused_.get();
}

void UiSystem::setFocused(GameObject* object) {
    focused_ = object;
}

bool UiSystem::click(GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    Component* handler = handlerFor(object);
    if (!handler) return false;
    // Only Selectables can refuse here; other handlers get the events whenever they are active and
    // enabled.
    if (auto* s = dynamic_cast<Selectable*>(handler); s && !s->isInteractable()) return false;
    int id = nextScriptedPointer_++;
    const RectTransform* rt = object.getComponent<RectTransform>();
    Vector2 pos = rt ? canvasRect(*rt).center() : Vector2{};
    down(id, &object, pos);
    up(id, pos, true);
    return true;
}

bool UiSystem::press(GameObject& object) {
    if (!object.activeInHierarchy() || !handlerFor(object)) return false;
    for (const Pointer& p : pointers_) {
        // Ids from 100 up are taken as scripted. Pressing an object already held adds no second
        // pointer and still succeeds.
        if (p.id >= 100 && p.pressedObject.get() == &object) return true;
    }
    const RectTransform* rt = object.getComponent<RectTransform>();
    down(nextScriptedPointer_++, &object, rt ? canvasRect(*rt).center() : Vector2{});
    return true;
}

bool UiSystem::release(GameObject& object) {
    for (const Pointer& p : pointers_) {
        if (p.id >= 100 && p.pressedObject.get() == &object) {
            // Passing true makes a press and release end in a click. up erases from the list being
            // walked, so the loop must end here.
            up(p.id, p.position, true);
            return true;
        }
    }
    return false;
}

bool UiSystem::drag(GameObject& object, Vector2 canvasDelta) {
    Component* handler = object.activeInHierarchy() ? handlerFor(object) : nullptr;
    if (!handler) return false;
    const RectTransform* rt = object.getComponent<RectTransform>();
    Vector2 start = rt ? canvasRect(*rt).center() : Vector2{};
    int id = nextScriptedPointer_++;
    down(id, &object, start);
    // Looked up again because onPointerDown may already have ended this pointer.
    if (Pointer* p = pointer(id)) {
        p->position = start + canvasDelta;
        dynamic_cast<PointerHandler*>(handler)->onDrag({id, p->position, canvasDelta});
    }
    // Passing false keeps the drag from ending in a click.
    up(id, start + canvasDelta, false);
    return true;
}

}  // namespace bl
