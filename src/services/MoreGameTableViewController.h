#pragma once
// The data source of the cross-promotion table view: one row per ready entry, cells copied
// from the cell template and reused as the view recycles them.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace VornikLib {

class MoreGameCell;

class MoreGameTableViewController : public eng::Component {
public:
    int32_t GetNumberOfRowsForTableView() const;
    float GetHeightForRowInTableView(int32_t row) const;
    // A cell offered for reuse comes back unchanged; otherwise a new copy of the template,
    // named "MoreGameCellInstance_<n>", filled from the row when it exists.
    MoreGameCell* GetCellForRowInTableView(int32_t row, MoreGameCell* reusable);
    void TableViewCellVisibilityChanged(int32_t, bool) {}

    void ShowMoreGame();
    void CloseMoreGame();
    void EnterButtonOnClick(MoreGameCell& sender);

    // Set on the scene object: the cell template's path and height, the list's root object.
    std::string cellTemplate;
    float cellHeight = 160;
    eng::Handle<eng::GameObject> moreGameUI;
    int32_t m_numInstancesCreated = 0;
};

}  // namespace VornikLib
