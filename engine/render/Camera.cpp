/*
 * Converts points between world units and screen pixels with one scale and the camera's position;
 * the camera's own x and y land on the screen's centre.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace eng {

float Camera::pixelsPerUnit() const {
    // A half height of 5 on a screen 1000 pixels high gives 100 pixels per unit; a size of zero or
    // less gives 1.
    return orthographicSize > 0 ? Screen::height() / (2 * orthographicSize) : 1.0f;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    return {(world.x - c.x) * ppu + Screen::width() / 2.0f,
            (world.y - c.y) * ppu + Screen::height() / 2.0f, world.z - c.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    return {(screen.x - Screen::width() / 2.0f) / ppu + c.x,
            (screen.y - Screen::height() / 2.0f) / ppu + c.y, screen.z + c.z};
}

Camera* Camera::main() {
    GameObject* o = Engine::get().findWithTag("MainCamera");
    return o ? o->getComponent<Camera>() : nullptr;
}

}  // namespace eng
