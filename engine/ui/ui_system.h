#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace bl {

class Canvas;
class Component;
class Engine;
class GameObject;
class Graphic;
class Input;

// Lays out the canvases on the screen, finds what a touch hits, and delivers pointer events:
// from the mouse each frame, or from scripted play and tests acting on a widget by object.
class UiSystem {
  public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    // Screen size in pixels (the window, or the reference size headless).
    void setScreenSize(Vector2 pixels) { screen_ = pixels; }
    Vector2 screenSize() const { return screen_; }

    // Pixels per canvas unit of a canvas.
    float scale(const Canvas& canvas) const;
    // The rectangle in its canvas's units, and on the screen in pixels.
    Rect canvasRect(const RectTransform& rect) const;
    Rect screenRect(const RectTransform& rect) const;
    // The canvas an object draws on, or null when it has none above it.
    Canvas* canvasOf(const GameObject& object) const;
    // Product of the canvas-group alphas above (and on) the object.
    float alpha(const GameObject& object) const;
    // Drawn at all: active, with a canvas, alpha above zero.
    bool visible(const GameObject& object) const;

    // Active canvases, back to front.
    std::vector<Canvas*> canvases() const;
    // The graphics of a canvas in paint order (parents before children, siblings in order).
    std::vector<Graphic*> paintOrder(const Canvas& canvas) const;
    // The front-most graphic that catches touches at a screen point.
    Graphic* hitTest(Vector2 screen) const;

    // The frame's pointer: the mouse (pointer 0) from the input.
    void processPointer(const Input& input);

    // Acting on a widget as a finger would. `press` holds it until `release`.
    bool click(GameObject& object);
    bool press(GameObject& object);
    bool release(GameObject& object);
    bool drag(GameObject& object, Vector2 canvasDelta);

    // The control that keyboard and gamepad navigation has reached (drawn with a focus ring),
    // or null.
    GameObject* focused() const;
    void setFocused(GameObject* object);

  private:
    struct Pointer {
        int id;
        Ref<Component> target;  // the handler that took the press
        Ref<GameObject> pressedObject;
        Vector2 position;
    };
    Component* handlerFor(GameObject& object) const;
    Rect canvasSpace(const Canvas& canvas) const;
    Pointer* pointer(int id);
    void down(int id, GameObject* object, Vector2 canvasPos);
    void up(int id, Vector2 canvasPos, bool over);

    Engine& engine_;
    Vector2 screen_{1280, 720};
    std::vector<Pointer> pointers_;
    int nextScriptedPointer_ = 100;
    Ref<GameObject> focused_;
};

}  // namespace bl
