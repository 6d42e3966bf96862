// The table of window kinds: one row per kind with what the program needs to know of it
// without knowing its classes: its family, how its data object is made, the defaults its
// opener gives, its help page, which record fields name instruments and whether an index may
// stand there, which values its legends let the user set, and how a chart of it divides its
// pane. Each analysis folder adds the rows of the
// kinds it builds through its own Register...Kinds(KindTable&); analysis/kinds/ puts the
// program's table together, and the window half of a kind (its window maker) is registered with
// the same number in analysis/framework/ui/window_registry.h.
//
// A row may stand for a kind that is not built yet: it has no data maker, and nothing opens it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"

namespace meron {

class Database;

// The family decides the window class name and the icon of the kind's windows.
enum class WindowFamily { kNone, kList, kCash, kTable, kChart };

// How a session chart of the kind divides its pane: no indicator band below the price, a band
// whose grid runs down from its top, or one whose grid runs out from a zero line in its middle.
enum class IndicatorBand { kNone, kFromTop, kAroundZero };

// Makes and builds the data object of a window (reading the database then); null when memory
// was short or a read failed. The object references `params`, which must outlive it.
using AnalysisDataMaker = std::unique_ptr<AnalysisData> (*)(const WindowParams& params,
                                                            Database& database);

// Sets the kind-specific fields of a zeroed record whose kind and instrument are set.
using DefaultsSetter = void (*)(WindowParams& params);

// For a kind whose `position` is a period rather than a session: the period's length in months
// (1, 3, 6, or 12 for a year) for the record given, since some kinds let the user choose it; 0
// where the record's position is a session.
using PeriodUnit = int (*)(const WindowParams& params);

// The period units of the kinds whose unit is fixed.
template <int Months>
int fixedPeriodUnit(const WindowParams&) {
  return Months;
}

// A field of the record that a legend of the kind's windows sets, with the values its dialog
// accepts, low to high. A record made without the dialogs (the command-line tool) is held to
// them, since a value no dialog gives (a length of 0, a density of 0) leaves the window empty.
// A value a legend keeps in two fields (the point and figure box size) names the field of its
// high word too; a range that holds in one mode of the window only (a percentage box) names the
// field and value of that mode.
struct FieldRange {
  std::int16_t WindowParams::*field = nullptr;
  int low = 0;
  int high = 0;
  std::int16_t WindowParams::*highWord = nullptr;   // null: the value is `field` alone
  std::int16_t WindowParams::*modeField = nullptr;  // null: the range always holds
  int mode = 0;

  // The value of the record that the range holds to: `field`, or `field` (low word) and
  // `highWord` (high word) as one signed 32-bit value.
  int valueIn(const WindowParams& params) const {
    if (highWord == nullptr) return params.*field;
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint16_t>(params.*field)) |
        static_cast<std::uint32_t>(static_cast<std::uint16_t>(params.*highWord)) << 16);
  }
  bool appliesTo(const WindowParams& params) const {
    return modeField == nullptr || params.*modeField == mode;
  }
  bool accepts(const WindowParams& params) const {
    const int value = valueIn(params);
    return !appliesTo(params) || (value >= low && value <= high);
  }
};

// The densities the density legend of every session chart offers.
inline constexpr FieldRange kChartDensityRange{&WindowParams::density, 1, 40};
// The lengths the number dialogs accept (the overbought/oversold sessions up to 1000).
inline constexpr int kLongestPeriod = 200;

struct KindRow {
  int kind = 0;
  WindowFamily family = WindowFamily::kNone;
  AnalysisDataMaker makeData = nullptr;  // null: not built yet
  DefaultsSetter setDefaults = nullptr;  // null: the opener sets nothing kind-specific
  int helpContext = 0;                   // the help page of its windows
  // How many of instrument, instrument2 and instrument3 (in that order) name instruments: 0 for
  // a window over the whole market.
  int instrumentFields = 1;
  bool indexAllowed = true;  // whether WIG or WIG20 may be one of them
  IndicatorBand band = IndicatorBand::kNone;
  // Whether `position` is the session its session legend chose, one the database holds.
  bool positionIsSession = false;
  // Null for a kind whose position is a session (see PeriodUnit).
  PeriodUnit periodUnit = nullptr;
  // The other fields its legends set; a field not listed is the opener's alone.
  std::span<const FieldRange> ranges = {};
};

// The range `field` of `row` is held to, or null when none is.
const FieldRange* rangeOf(const KindRow& row, std::int16_t WindowParams::*field);

class KindTable {
 public:
  static constexpr int kFirstKind = 1;
  static constexpr int kLastKind = 59;

  // Adds the row of row.kind. A kind outside 1-59, or one that has a row already, is an
  // internal inconsistency of the registrations and ends the program (FATAL 10).
  void add(const KindRow& row);
  // The row of `kind`, or null when no folder registered it.
  const KindRow* find(int kind) const;
  // The data object of params.kind (see AnalysisDataMaker); a kind without a data maker is
  // FATAL 10.
  std::unique_ptr<AnalysisData> makeData(const WindowParams& params, Database& database) const;

 private:
  std::array<KindRow, kLastKind + 1> rows_{};  // by kind; kind 0 marks a free place
};

// The data maker of a class with a constructor from the parameters and `bool build(Database&)`.
template <typename Data>
std::unique_ptr<AnalysisData> makeAndBuild(const WindowParams& params, Database& database) {
  auto data = std::make_unique<Data>(params);
  if (!data->build(database)) return nullptr;
  return data;
}

}  // namespace meron
