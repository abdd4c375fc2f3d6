/*
 * Draws one child index at random on start and deactivates the children at the other indices;
 * without children nothing happens.
 */
#include "outline/DashedBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void DashedBehaviour::start() {
    int count = transform().childCount();
    if (count == 0) return;
    int r = eng::Random::range(0, count);
    for (int i = 0; i < count; ++i)
        if (i != r) transform().child(i)->gameObject().setActive(false);
}
