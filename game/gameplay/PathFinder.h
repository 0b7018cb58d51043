#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "game/gameplay/Waypoint.h"

class CannonSlot;

// A lane collider on the "Path" layer that builds a box's route from where its arrow meets the
// lane to a cannon slot.
class PathFinder : public engine::Component {
 public:
  // Contact point, staging point, the closest chain, the point level with the slot, the slot.
  // Dead chain points are skipped; without a slot the route ends after the chain.
  std::vector<engine::Vector3> GetPath(engine::Vector3 contactPoint, const CannonSlot* slot) const;
  std::vector<engine::Vector3> GetPath(engine::Vector3 contactPoint, engine::Vector3 slotPosition) const;
  // The chain whose first point is nearest; null without chains. Valid within the call.
  const Waypoint* GetClosestWaypoint(engine::Vector3 stagingPoint) const;

  // Fields: "_scaleVector" [1, 0] or [0, 1]; "_waypoints": [{ "Pos": ["@p1", "@p2", ...] }, ...],
  // each chain's points in travel order (any transforms of the level).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  std::vector<engine::Vector3> RouteToChainEnd(engine::Vector3 contactPoint) const;

  std::vector<Waypoint> _waypoints;
  engine::Vector2 _scaleVector;  // (1, 0): horizontal lane, (0, 1): vertical lane
};
