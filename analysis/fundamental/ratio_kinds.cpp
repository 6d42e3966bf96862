#include "analysis/fundamental/ratio_kinds.h"

#include "analysis/framework/kind_table.h"

namespace meron {

namespace {

using enum WindowFamily;

// Kind, family, instruments named by the record (0: a window over the whole market) and
// whether an index may be one of them.
struct KindToCome {
  int kind;
  WindowFamily family;
  int instrumentFields;
  bool indexAllowed;
};

constexpr KindToCome kKindsToCome[] = {
    {36, kChart, 0, true},  {38, kChart, 0, true},  {39, kChart, 0, true},  {40, kChart, 0, true},
    {41, kChart, 0, true},  {42, kChart, 1, false}, {43, kChart, 1, false}, {44, kChart, 0, true},
    {45, kChart, 1, false}, {46, kChart, 0, true},  {47, kChart, 1, false}, {48, kChart, 0, true},
    {49, kChart, 0, true},  {50, kChart, 1, false}, {51, kChart, 0, true},  {52, kChart, 1, true},
    {53, kChart, 0, true},  {54, kChart, 1, true},  {55, kChart, 0, true},  {56, kChart, 1, true},
    {57, kChart, 0, true},  {58, kChart, 1, false}, {59, kChart, 0, true},
};

}  // namespace

void RegisterRatioKinds(KindTable& table) {
  for (const KindToCome& k : kKindsToCome) {
    table.add({.kind = k.kind,
               .family = k.family,
               .instrumentFields = k.instrumentFields,
               .indexAllowed = k.indexAllowed});
  }
}

}  // namespace meron
