#pragma once
// The tutorial's world templates: the guide's hand. Register once per engine before a guide
// starts; a path that already has a template keeps it, so a scene may supply its own look.
#include <string>

namespace eng {
class Engine;
}

namespace TutorialTemplates {

void Register(eng::Engine& engine);

}  // namespace TutorialTemplates
