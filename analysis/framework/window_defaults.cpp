/*
 * Fills a window record with the starting parameters of its kind and tells which kinds accept an
 * index as their instrument.
 */
#include "analysis/framework/window_defaults.h"

#include <algorithm>
#include <array>

#include "analysis/framework/window_kind.h"
#include "util/types.h"

namespace meron {

// The kind must be set before the call, since it selects the case. Fields a case does not name
// keep the value they had, and a kind without a case is left unchanged.
void setKindDefaults(WindowParams& p) {
  using namespace WindowKind;
  switch (p.kind) {
    case kChangeIndex:
    case kBkIndex:
    case kRsi:
      p.param1 = 15;
      break;
    case kBollingerBand:
      p.param1 = 20;
      p.instrument2 = 20;  // band width factor 2.0
      break;
    case kVolumeIndex:
      p.param1 = 1;  // PVI
      p.param3 = 5;
      p.param4 = 5;
      break;
    case kMovingAverage:
      p.param1 = 20;
      p.param3 = 45;
      p.param4 = 0;  // simple
      break;
    case kMacd:
      p.param1 = 9;
      p.param3 = 17;
      p.param4 = 8;
      break;
    case kOverboughtOversold:
      p.param1 = 75;
      break;
    case kRelativeStrength:
      p.instrument2 = kWig;
      p.param1 = 5;
      break;
    // The main instrument must already be in the record here, because it is copied into the other
    // two.
    case kComparison:
      // The opener asks for one company; the other two start as the same one.
      p.instrument2 = p.instrument;
      p.instrument3 = p.instrument;
      p.param1 = 0;  // nominal
      break;
    case kAdvanceDecline:
      p.param1 = 45;
      break;
    case kPointAndFigure:
      p.param1 = 1;
      p.param3 = 10;
      p.param4 = 0;
      break;
    default:
      break;
  }
}

// The list holds the refused kinds by number, for example 8 (kVolumeIndex) and 17 (kComparison). A
// number missing from it is allowed, even one that is no kind at all, so a new kind that cannot
// take an index has to be added.
bool indexAllowed(int kind) {
  static constexpr std::array kNoIndex = {8,  14, 17, 19, 20, 21, 26, 27, 28, 29, 31, 32,
                                          33, 34, 35, 37, 42, 43, 45, 47, 50, 58};
  return std::find(kNoIndex.begin(), kNoIndex.end(), kind) == kNoIndex.end();
}

}  // namespace meron
