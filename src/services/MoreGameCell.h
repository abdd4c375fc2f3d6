#pragma once
// One cell of the cross-promotion list: title, subtitle, row number, icon and an enter button.
// Once filled, a cell keeps its content.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Image.h"
#include "services/MoreGameCellInfo.h"

namespace VornikLib {

class MoreGameCell : public eng::Component {
public:
    void SetCellInfo(int32_t row, const MoreGameCellInfo& info);
    // The enter button's press.
    void ClickEnter() {
        if (enterButton) enterButton(*this);
    }

    std::string titleText;
    std::string subTitleText;
    std::string numberText;
    // The enter button's label (its first child's text).
    std::string enterLabel;
    std::shared_ptr<eng::Image> iconImage;
    std::function<void(MoreGameCell&)> enterButton;
    std::string appid;
    bool assigned = false;
};

}  // namespace VornikLib
