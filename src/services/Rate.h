#pragma once
// Store rating: opens the application's store page.
#include <string>

#include "engine/core/Component.h"

namespace VornikLib {

class Rate : public eng::Component {
public:
    static inline const std::string REVIEW_COUNTER = "review_counter";
    static Rate* instance();
    void awake() override;
    // False (logged) when no store page is set.
    static bool RateStar();
};

}  // namespace VornikLib
