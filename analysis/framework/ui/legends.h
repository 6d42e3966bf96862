// The legends of the analysis windows. Each points at the field (or fields) of its window's
// record that it shows and edits; its text is always the field's current value, and a click
// opens its dialog (or steps its value) and writes the field.
//
// The legends of the fundamental windows edit records whose dialogs belong to those windows;
// they are given the dialog as a function that edits the fields and answers whether OK was
// chosen.
#pragma once

#include <cstdint>
#include <functional>

#include "analysis/framework/ui/legend.h"

namespace meron {

using LegendEdit = std::function<bool()>;

class DensityLegend : public Legend {
 public:
  DensityLegend(std::int16_t& field, int minimum) : field_(field), minimum_(minimum) {}
  void onClick() override;
  int legendWidth() const override { return 100; }
  bool needsNewData() const override { return false; }
  void updateText() override;

 private:
  std::int16_t& field_;
  int minimum_;
};

class SessionLegend : public Legend {
 public:
  explicit SessionLegend(std::int16_t& field) : field_(field) {}
  void onClick() override;
  int legendWidth() const override { return 100; }
  bool needsNewData() const override { return true; }
  void updateText() override;

 private:
  std::int16_t& field_;
};

class InstrumentLegend : public Legend {
 public:
  InstrumentLegend(std::int16_t& field, ListPredicate filter, const std::int16_t& kindField,
                   const std::int16_t& sessionField)
      : field_(field), filter_(filter), kind_(kindField), session_(sessionField) {}
  void onClick() override;
  int legendWidth() const override { return 150; }
  bool affectsFloater() const override { return switchedKind_; }
  bool dropsFormations() const override { return true; }
  bool needsNewData() const override { return true; }
  void updateText() override;

 private:
  std::int16_t& field_;
  ListPredicate filter_;
  const std::int16_t& kind_;
  const std::int16_t& session_;
  bool switchedKind_ = false;  // the last choice switched between shares and rights
};

class CompanyLegend : public Legend {
 public:
  CompanyLegend(std::int16_t& field, ListPredicate filter, int textId = 857)
      : field_(field), filter_(filter), textId_(textId) {}
  void onClick() override;
  int legendWidth() const override { return 150; }
  bool dropsFormations() const override { return true; }
  bool needsNewData() const override { return true; }
  void updateText() override;

 private:
  std::int16_t& field_;
  ListPredicate filter_;
  int textId_;
};

// The company of a fundamental chart's record, chosen with text 456.
class ChartCompanyLegend : public CompanyLegend {
 public:
  ChartCompanyLegend(std::int16_t& company, ListPredicate filter)
      : CompanyLegend(company, filter, 456) {}
};

class NumberLegend : public Legend {
 public:
  NumberLegend(std::int16_t& field, int promptId, int formatId, int captionId, int extraWidth)
      : field_(field), promptId_(promptId), formatId_(formatId), captionId_(captionId),
        extraWidth_(extraWidth) {}
  void onClick() override;
  int legendWidth() const override { return 75 + extraWidth_; }
  bool needsNewData() const override { return captionId_ == 434 || captionId_ == 435; }
  void updateText() override;
  int maximum() const { return captionId_ == 418 || captionId_ == 434 || captionId_ == 435 ? 1000 : 200; }

 private:
  std::int16_t& field_;
  int promptId_, formatId_, captionId_, extraWidth_;
};

// The MACD signal legend is a number legend 100 pixels wide.
class SignalLegend : public NumberLegend {
 public:
  explicit SignalLegend(std::int16_t& field) : NumberLegend(field, 882, 658, 415, 0) {}
  int legendWidth() const override { return 100; }
};

// The averaging type (0 moving, 1 linearly, 2 exponentially weighted) in the high word and the
// length in the low word.
class AverageLegend : public Legend {
 public:
  AverageLegend(std::int16_t& length, std::int16_t& type) : length_(length), type_(type) {}
  void onClick() override;
  int legendWidth() const override { return 75; }
  bool needsNewData() const override { return false; }
  void updateText() override;

 private:
  std::int16_t& length_;
  std::int16_t& type_;
};

// Two periods: edit 200 gives the high word, edit 201 the low word.
class PairLegend : public Legend {
 public:
  PairLegend(std::int16_t& low, std::int16_t& high, int formatId, int dialogId,
             const char* caption)
      : low_(low), high_(high), formatId_(formatId), dialogId_(dialogId), caption_(caption) {}
  void onClick() override;
  int legendWidth() const override { return 100; }
  bool needsNewData() const override { return false; }
  void updateText() override;

 private:
  std::int16_t& low_;
  std::int16_t& high_;
  int formatId_, dialogId_;
  const char* caption_;
};

class MacdLegend : public PairLegend {
 public:
  MacdLegend(std::int16_t& low, std::int16_t& high)
      : PairLegend(low, high, 657, 125, "Wykres MACD") {}
};

class ChaikinLegend : public PairLegend {
 public:
  ChaikinLegend(std::int16_t& low, std::int16_t& high)
      : PairLegend(low, high, 668, 126, "Oscylator Chaikina") {}
};

class BandLegend : public Legend {
 public:
  explicit BandLegend(std::int16_t& field) : field_(field) {}
  void onClick() override;
  int legendWidth() const override { return 100; }
  bool needsNewData() const override { return false; }
  void updateText() override;

 private:
  std::int16_t& field_;
};

class PriceAverageLegend : public NumberLegend {
 public:
  explicit PriceAverageLegend(std::int16_t& field) : NumberLegend(field, 883, 661, 416, 0) {}
  int legendWidth() const override { return 100; }
};

class PviAverageLegend : public NumberLegend {
 public:
  explicit PviAverageLegend(std::int16_t& field) : NumberLegend(field, 884, 662, 416, 0) {}
  int legendWidth() const override { return 100; }
};

// The PVI/NVI switch: 1 PVI, 0 NVI; a click flips it.
class VolumeIndexLegend : public Legend {
 public:
  explicit VolumeIndexLegend(std::int16_t& field) : field_(field) {}
  void onClick() override { field_ = field_ == 1 ? 0 : 1; }
  int legendWidth() const override { return 75; }
  bool needsNewData() const override { return false; }
  void updateText() override;

 private:
  std::int16_t& field_;
};

// The Bollinger width factor, kept in tenths. The field is part of the formations' key, so a
// change drops the loaded formations rather than storing them under the new factor.
class ScaleFactorLegend : public Legend {
 public:
  explicit ScaleFactorLegend(std::int16_t& field) : field_(field) {}
  void onClick() override;
  int legendWidth() const override { return 75; }
  bool dropsFormations() const override { return true; }
  bool needsNewData() const override { return false; }
  void updateText() override;

 private:
  std::int16_t& field_;
};

// The point-and-figure box: mode (not 0 percentage) and the size as one 32-bit value, a whole
// percentage or hundredths of the price unit.
class BoxLegend : public Legend {
 public:
  BoxLegend(std::int16_t& mode, std::int16_t& sizeLow, std::int16_t& sizeHigh,
            const std::int16_t& instrument)
      : mode_(mode), low_(sizeLow), high_(sizeHigh), instrument_(instrument) {}
  void onClick() override;
  int legendWidth() const override { return 150; }
  bool needsNewData() const override { return false; }
  void updateText() override;

 private:
  std::int32_t size() const;
  std::int16_t& mode_;
  std::int16_t& low_;
  std::int16_t& high_;
  const std::int16_t& instrument_;
};

class NominalDynamicLegend : public Legend {
 public:
  // "NOM %d" (mode 0), "DYN %d/%ld" (1), "DYN %d/PR" (2); the long value is high:low.
  NominalDynamicLegend(std::int16_t& mode, std::int16_t& value, std::int16_t& low,
                       std::int16_t& high, LegendEdit edit)
      : mode_(mode), value_(value), low_(low), high_(high), edit_(std::move(edit)) {}
  void onClick() override { edit_(); }
  int legendWidth() const override { return 100; }
  bool needsNewData() const override { return true; }
  void updateText() override;

 private:
  std::int16_t& mode_;
  std::int16_t& value_;
  std::int16_t& low_;
  std::int16_t& high_;
  LegendEdit edit_;
};

class ViewModeLegend : public Legend {
 public:
  explicit ViewModeLegend(std::int16_t& field) : field_(field) {}
  void onClick() override { field_ = static_cast<std::int16_t>(field_ >= 2 || field_ < 0 ? 0 : field_ + 1); }
  int legendWidth() const override { return 100; }
  bool needsNewData() const override { return false; }
  void updateText() override;

 private:
  std::int16_t& field_;
};

class BaseModeLegend : public Legend {
 public:
  explicit BaseModeLegend(std::int16_t& field) : field_(field) {}
  void onClick() override;
  int legendWidth() const override { return 150; }
  bool needsNewData() const override { return false; }
  void updateText() override;

 private:
  std::int16_t& field_;
};

class AxisModeLegend : public Legend {
 public:
  AxisModeLegend(std::int16_t& field, bool needsData, LegendEdit edit)
      : field_(field), needsData_(needsData), edit_(std::move(edit)) {}
  void onClick() override { edit_(); }
  int legendWidth() const override { return 100; }
  bool needsNewData() const override { return needsData_; }
  void updateText() override;

 private:
  std::int16_t& field_;
  bool needsData_;
  LegendEdit edit_;
};

// A period number of `months` months (1, 3, 6, otherwise a year).
class PeriodLegend : public Legend {
 public:
  PeriodLegend(std::int16_t& field, int months, bool needsData)
      : field_(field), months_(months), needsData_(needsData) {}
  void onClick() override;
  int legendWidth() const override { return 150; }
  bool needsNewData() const override { return needsData_; }
  void updateText() override;
  // The labels of every period from 0 to the one that holds 31 December 1999.
  std::vector<std::string> periodLabels() const;

 private:
  std::string label(int period) const;
  std::int16_t& field_;
  int months_;
  bool needsData_;
};

class ComparisonLegend : public Legend {
 public:
  ComparisonLegend(std::int16_t& mode, std::int16_t& a, std::int16_t& b, bool quarterly,
                   LegendEdit edit)
      : mode_(mode), a_(a), b_(b), quarterly_(quarterly), edit_(std::move(edit)) {}
  void onClick() override { edit_(); }
  int legendWidth() const override { return 150; }
  bool needsNewData() const override { return false; }
  void updateText() override;

 private:
  std::int16_t& mode_;
  std::int16_t& a_;
  std::int16_t& b_;
  bool quarterly_;
  LegendEdit edit_;
};

class OtherChartLegend : public Legend {
 public:
  explicit OtherChartLegend(LegendEdit edit) : edit_(std::move(edit)) {}
  void onClick() override { edit_(); }
  int legendWidth() const override { return 100; }
  bool needsNewData() const override { return false; }
  void updateText() override;

 private:
  LegendEdit edit_;
};

// A series of a fundamental window: its text and selection dialog are the window's.
class SeriesLegend : public Legend {
 public:
  SeriesLegend(std::function<QString()> text, LegendEdit edit, bool wide)
      : text_(std::move(text)), edit_(std::move(edit)), wide_(wide) {}
  void onClick() override { edit_(); }
  int legendWidth() const override { return wide_ ? 200 : 100; }
  bool needsNewData() const override { return true; }
  void updateText() override { setLegendText(text_()); }

 private:
  std::function<QString()> text_;
  LegendEdit edit_;
  bool wide_;
};

}  // namespace meron
