#pragma once
// Traces the solved figure's outline: one walker leaves a random vertex of every closed
// outline along each of its segments; walkers split at forks, stop with a star when they meet,
// and every walked segment is removed from the graph. When nothing is left to walk the figure
// lights up and, half a second later, the game screen is told the walk is over.
//
// The manager works on the caller's graph in place (the puzzle controller's own copy), so the
// caller destroys the manager before it replaces or drops that copy. It expects to stand at
// x = y = 0, so that its local and world x and y agree.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "outline/VertRef.h"
#include "puzzle/OutlineRecords.h"

class OutlineWalker;

class OutlineWalkerMng : public eng::Component {
public:
    static inline const std::string kWalkSound = "walk line";

    std::string walkerTemplate;  // template path of every walker and start marker

    void start() override;
    void update() override;

    // Starts the walk over these graphs, which are consumed as the walkers pass.
    void SetMaps(std::vector<Map>& maps);
    void ArrivePoint(OutlineWalker& walker);
    void WalkerCrash(OutlineWalker& walker1, OutlineWalker& walker2);
    // Every map's segments are gone.
    bool CheckOver() const;
    void Over();

    // Some walker, moving or stopped, goes from src to des.
    bool HasWalkerInWay(const VertRef& src, const VertRef& des) const;
    // Some walker goes along this segment (an element of one of the maps) either way.
    bool HasWalkerInWay(const Segment* seg) const;

    bool IsGameOver() const { return gameOver; }
    // Every walker and marker made so far, in creation order.
    std::vector<OutlineWalker*> Walkers() const;
    // The graphs being walked; nullptr before SetMaps.
    const std::vector<Map>* Maps() const { return maps; }

private:
    Map* MapHolding(const VertRef& v) const;
    VertRef RefTo(int map, const Vert& v) const { return VertRef{map, v.ID, v.coord}; }
    OutlineWalker* MakeWalker(eng::Vec3 worldPosition);
    eng::Routine OverRoutine();
    bool Gone() const;

    std::vector<Map>* maps = nullptr;  // not owned: the puzzle controller's copy
    std::vector<eng::Handle<OutlineWalker>> walkers;
    bool gameOver = false;
};
