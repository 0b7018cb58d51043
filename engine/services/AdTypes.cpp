/*
 * Maps ad formats to fixed string literals; a value outside the enum reads as "INTER".
 */
#include "engine/services/AdTypes.h"

namespace engine {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::Banner: return "BANNER";
    case AdFormat::MRec: return "MREC";
  }
  return "INTER";
}

}  // namespace engine
