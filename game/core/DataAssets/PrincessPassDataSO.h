#pragma once
#include "engine/content/ComponentRegistry.h"
#include "game/core/DataAssets/PrincessPassContent.h"

// One pass tier: its reward on the normal and on the premium track.
class PrincessPassDataSO {
 public:
  PrincessPassDataSO() = default;

  const PrincessPassContent& NormalContent() const { return _nornalContent; }
  const PrincessPassContent& VipContent() const { return _vipContent; }

  friend void from_json(const engine::Json& json, PrincessPassDataSO& data);

 private:
  PrincessPassContent _nornalContent;
  PrincessPassContent _vipContent;
};
