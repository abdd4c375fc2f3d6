/*
 * Feeds the cross-promotion table view from the shared MoreGameDataSource. The view asks for the
 * row count and height, then for a cell per row, and a new cell gets its content and click handler
 * here. Clicks come back through that handler to the controller.
 */
#include "services/MoreGameTableViewController.h"

#include "config/ServiceSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/MoreGameCell.h"
#include "services/MoreGameDataSource.h"
#include "services/UrlOpener.h"

namespace VornikLib {

int32_t MoreGameTableViewController::GetNumberOfRowsForTableView() const {
    return static_cast<int32_t>(MoreGameDataSource::instance().cellList.size());
}

float MoreGameTableViewController::GetHeightForRowInTableView(int32_t) const { return cellHeight; }

MoreGameCell* MoreGameTableViewController::GetCellForRowInTableView(int32_t row,
                                                                    MoreGameCell* reusable) {
    // A recycled cell keeps the content and click handler from its creation; the requested row is
    // not applied to it.
    if (reusable) return reusable;
    eng::Engine& engine = eng::Engine::get();
    eng::GameObject* object = nullptr;
    if (!cellTemplate.empty() && engine.hasTemplate(cellTemplate))
        object = engine.instantiate(cellTemplate, &transform());
    // Without a usable template a bare object takes its place, so the caller gets a cell either
    // way.
    if (!object) object = &engine.createObject("MoreGameCell", &transform());
    // The counter rises before use, so the first cell ends in "_1".
    object->name = "MoreGameCellInstance_" + std::to_string(++m_numInstancesCreated);
    MoreGameCell* cell = object->getComponent<MoreGameCell>();
    if (!cell) cell = &object->addComponent<MoreGameCell>();
    const auto& rows = MoreGameDataSource::instance().cellList;
    // The list holds pointers that may be null. For a null entry or a row out of range the cell is
    // still returned, just not filled.
    if (row >= 0 && row < static_cast<int32_t>(rows.size()) && rows[static_cast<size_t>(row)])
        cell->SetCellInfo(row, *rows[static_cast<size_t>(row)]);
    // The handler captures a handle instead of this, so a click arriving after the controller is
    // gone does nothing.
    cell->enterButton = [owner = handle<MoreGameTableViewController>()](MoreGameCell& sender) {
        if (owner) owner->EnterButtonOnClick(sender);
    };
    return cell;
}

void MoreGameTableViewController::ShowMoreGame() {
    UrlOpener::Open(ServiceSettings::instance().makerWebSite, "web site");
}

void MoreGameTableViewController::CloseMoreGame() {
    if (moreGameUI) moreGameUI->setActive(false);
}

void MoreGameTableViewController::EnterButtonOnClick(MoreGameCell& sender) {
    eng::Log::info("--on clicked " + sender.appid);
}

}  // namespace VornikLib
