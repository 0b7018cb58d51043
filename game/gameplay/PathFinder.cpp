/*
 * Builds the list of world points leading from a contact point to a cannon slot. A route runs from
 * the contact to a staging point on this object's lane, along one authored chain of waypoints, and
 * then by a corner to the slot. The chain is the one whose first point lies nearest the staging
 * point, unless there is only one to take.
 */
#include "game/gameplay/PathFinder.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/gameplay/CannonSlot.h"

#include <nlohmann/json.hpp>

namespace {

void AppendChain(const Waypoint& chain, std::vector<engine::Vector3>& points) {
  // Points that no longer exist are skipped, which shortens the chain but keeps its order.
  for (const auto& pos : chain.Pos)
    if (const engine::Transform* point = pos.Get()) points.push_back(point->Position());
}

}  // namespace

std::vector<engine::Vector3> PathFinder::GetPath(engine::Vector3 contactPoint, const CannonSlot* slot) const {
  if (slot) return GetPath(contactPoint, slot->transform()->Position());
  engine::Log::Warning("PathFinder: no slot to route to");
  return RouteToChainEnd(contactPoint);
}

std::vector<engine::Vector3> PathFinder::GetPath(engine::Vector3 contactPoint, engine::Vector3 slotPosition) const {
  std::vector<engine::Vector3> points = RouteToChainEnd(contactPoint);
  // The corner sits at the slot's x and the height of the last point, so the route goes sideways
  // first and then straight to the slot. Calling back() is valid because a route holds at least
  // the contact and staging points.
  points.push_back({slotPosition.x, points.back().y, 0.f});
  points.push_back(slotPosition);
  return points;
}

std::vector<engine::Vector3> PathFinder::RouteToChainEnd(engine::Vector3 contactPoint) const {
  const engine::Vector3 lane = transform()->Position();
  // With scale (1, 0), contact (3, 7) and lane (5, 2), staging is (3, 2): the contact's x on the
  // lane's y. Scale (0, 1) gives (5, 7) instead.
  const float sx = _scaleVector.x;
  const float sy = _scaleVector.y;
  // The crossed terms put the staging point on the lane's centre line through this collider.
  const engine::Vector3 staging{contactPoint.x * sx + lane.x * sy, contactPoint.y * sy + lane.y * sx, 0.f};
  std::vector<engine::Vector3> points{contactPoint, staging};
  // A null chain, when none has a usable first point, ends the route at the staging point.
  const Waypoint* chain = _waypoints.size() == 1 ? &_waypoints.front() : GetClosestWaypoint(staging);
  if (chain) AppendChain(*chain, points);
  return points;
}

const Waypoint* PathFinder::GetClosestWaypoint(engine::Vector3 stagingPoint) const {
  const Waypoint* closest = nullptr;
  float best = 0.f;
  for (const Waypoint& chain : _waypoints) {
    const engine::Transform* first = chain.Pos.empty() ? nullptr : chain.Pos.front().Get();
    if (!first) continue;
    const float distance = engine::Vector3::Distance(first->Position(), stagingPoint);
    // The first usable chain is taken whatever its distance, since best means nothing before that;
    // on a tie the earlier chain stays.
    if (closest && distance >= best) continue;
    closest = &chain;
    best = distance;
  }
  return closest;
}

void PathFinder::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_scaleVector));
  const auto chains = fields.find("_waypoints");
  if (chains == fields.end()) return;
  if (!chains->is_array()) {
    context.Warn("_waypoints should be an array of { \"Pos\": [\"@id\", ...] }");
    return;
  }
  // Cleared only after the shape check, so a field that is absent or not an array leaves the
  // present chains in place.
  _waypoints.clear();
  for (const engine::Json& chain : *chains) {
    Waypoint waypoint;
    if (chain.is_object() && chain.contains("Pos")) waypoint.Pos = context.ResolveRefs<engine::Transform>(chain["Pos"]);
    _waypoints.push_back(std::move(waypoint));
  }
}
