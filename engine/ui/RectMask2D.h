#pragma once
// Clips the object's children (drawing and pointers) to its rectangle, as a scroll view's
// viewport does. Clipping is the screen-aligned box around the rectangle.
#include "engine/core/Component.h"

namespace eng::ui {

class RectMask2D : public Component {};

}  // namespace eng::ui
