#include "sdk/Mediation/AdTierWaterfall.h"

#include <algorithm>
#include <cmath>

namespace VelmoraSDK {

float AdTierWaterfall::OnLoadFailed() {
  ++current_;
  if (current_ >= static_cast<int>(tiers_.size())) {
    current_ = 0;
    ++retry_;
  }
  if (retry_ <= 2) return 0.f;
  return std::exp2(static_cast<float>(std::min(retry_, 8) - 3));
}

}  // namespace VelmoraSDK
