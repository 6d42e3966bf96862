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

// A legend over one field of the record, of a fixed width, whose change either needs new data
// or only a new computation and layout.
class FieldLegend : public Legend {
 public:
  FieldLegend(std::int16_t& field, int width, bool needsNewData)
      : field_(field), width_(width), needsNewData_(needsNewData) {}
  int legendWidth() const override { return width_; }
  bool needsNewData() const override { return needsNewData_; }

 protected:
  std::int16_t& field_;

 private:
  int width_;
  bool needsNewData_;
};

class DensityLegend : public FieldLegend {
 public:
  DensityLegend(std::int16_t& field, int minimum)
      : FieldLegend(field, 100, false), minimum_(minimum) {}
  void onClick() override;
  void updateText() override;

 private:
  int minimum_;
};

class SessionLegend : public FieldLegend {
 public:
  explicit SessionLegend(std::int16_t& field) : FieldLegend(field, 100, true) {}
  void onClick() override;
  void updateText() override;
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

class NumberLegend : public FieldLegend {
 public:
  NumberLegend(std::int16_t& field, int promptId, int formatId, int captionId, int extraWidth)
      : FieldLegend(field, 75 + extraWidth, captionId == 434 || captionId == 435),
        promptId_(promptId),
        formatId_(formatId),
        captionId_(captionId) {}
  void onClick() override;
  void updateText() override;
  int maximum() const {
    return captionId_ == 418 || captionId_ == 434 || captionId_ == 435 ? 1000 : 200;
  }

 private:
  int promptId_, formatId_, captionId_;
};

// The MACD signal legend is a number legend 100 pixels wide.
class SignalLegend : public NumberLegend {
 public:
  explicit SignalLegend(std::int16_t& field) : NumberLegend(field, 882, 658, 415, 25) {}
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

// Two periods: edit 200 gives the high word, edit 201 the low word, each under its caption.
struct PairTexts {
  const char* caption;
  const char* first;
  const char* second;
};

class PairLegend : public Legend {
 public:
  PairLegend(std::int16_t& low, std::int16_t& high, int formatId, int dialogId,
             const PairTexts& texts)
      : low_(low), high_(high), formatId_(formatId), dialogId_(dialogId), texts_(texts) {}
  void onClick() override;
  int legendWidth() const override { return 100; }
  bool needsNewData() const override { return false; }
  void updateText() override;

 private:
  std::int16_t& low_;
  std::int16_t& high_;
  int formatId_, dialogId_;
  PairTexts texts_;
};

class MacdLegend : public PairLegend {
 public:
  MacdLegend(std::int16_t& low, std::int16_t& high)
      : PairLegend(low, high, 657, 125,
                   {"Wykres MACD", "Ilość sesji do obliczenia wykładniczej średniej ważonej SW &1:",
                    "Ilość sesji do obliczenia wykładniczej średniej ważonej SW &2:"}) {}
};

class ChaikinLegend : public PairLegend {
 public:
  ChaikinLegend(std::int16_t& low, std::int16_t& high)
      : PairLegend(low, high, 668, 126,
                   {"Oscylator Chaikina",
                    "Ilość okresów do obliczenia wykładniczej średniej ważonej SW &1 z Acc/Dst:",
                    "Ilość okresów do obliczenia wykładniczej średniej ważonej SW &2 z Acc/Dst:"}) {
  }
};

class BandLegend : public FieldLegend {
 public:
  explicit BandLegend(std::int16_t& field) : FieldLegend(field, 100, false) {}
  void onClick() override;
  void updateText() override;
};

class PriceAverageLegend : public NumberLegend {
 public:
  explicit PriceAverageLegend(std::int16_t& field) : NumberLegend(field, 883, 661, 416, 25) {}
};

class PviAverageLegend : public NumberLegend {
 public:
  explicit PviAverageLegend(std::int16_t& field) : NumberLegend(field, 884, 662, 416, 25) {}
};

// The PVI/NVI switch: 1 PVI, 0 NVI; a click flips it.
class VolumeIndexLegend : public FieldLegend {
 public:
  explicit VolumeIndexLegend(std::int16_t& field) : FieldLegend(field, 75, false) {}
  void onClick() override { field_ = field_ == 1 ? 0 : 1; }
  void updateText() override;
};

// The Bollinger width factor, kept in tenths. The field is part of the formations' key, so a
// change drops the loaded formations rather than storing them under the new factor.
class ScaleFactorLegend : public FieldLegend {
 public:
  explicit ScaleFactorLegend(std::int16_t& field) : FieldLegend(field, 75, false) {}
  void onClick() override;
  bool dropsFormations() const override { return true; }
  void updateText() override;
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

class ViewModeLegend : public FieldLegend {
 public:
  explicit ViewModeLegend(std::int16_t& field) : FieldLegend(field, 100, false) {}
  void onClick() override {
    field_ = static_cast<std::int16_t>(field_ >= 2 || field_ < 0 ? 0 : field_ + 1);
  }
  void updateText() override;
};

class BaseModeLegend : public FieldLegend {
 public:
  explicit BaseModeLegend(std::int16_t& field) : FieldLegend(field, 150, false) {}
  void onClick() override;
  void updateText() override;
};

class AxisModeLegend : public FieldLegend {
 public:
  AxisModeLegend(std::int16_t& field, bool needsData, LegendEdit edit)
      : FieldLegend(field, 100, needsData), edit_(std::move(edit)) {}
  void onClick() override { edit_(); }
  void updateText() override;

 private:
  LegendEdit edit_;
};

// A period number of `months` months (1, 3, 6, otherwise a year).
class PeriodLegend : public FieldLegend {
 public:
  PeriodLegend(std::int16_t& field, int months, bool needsData)
      : FieldLegend(field, 150, needsData), months_(months) {}
  void onClick() override;
  void updateText() override;
  // The labels of every period from 0 to the one that holds today.
  std::vector<std::string> periodLabels() const;

 private:
  std::string label(int period) const;
  int months_;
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
