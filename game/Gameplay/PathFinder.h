#pragma once
#include <vector>

#include "Gameplay/Waypoint.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class CannonSlot;

// A lane collider on the "Path" layer that builds a box's route from where its arrow meets the
// lane to a cannon slot.
class PathFinder : public engine::Component {
 public:
  // Contact point, staging point, the closest chain, the point level with the slot, the slot.
  std::vector<engine::Vector3> GetPath(engine::Vector3 contactPoint, const CannonSlot* slot) const;
  // The chain whose first point is nearest; null without chains. Valid within the call.
  const Waypoint* GetClosestWaypoint(engine::Vector3 stagingPoint) const;

  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  std::vector<Waypoint> _waypoints;
  engine::Vector2 _scaleVector;  // (1, 0): horizontal lane, (0, 1): vertical lane
};
