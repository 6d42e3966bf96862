// HalfYearWindow: the half-year statements of one company (kind 35, "%s - dane półroczne - %s"),
// one statement at a time on a fixed page 760 pixels wide, scrolled when the window is smaller:
// the header with the statement's name and the two periods' labels over their columns, the left
// and the right column of the statement's rows (captions, the older and the newer value), and
// under them what the values are: amounts in the display unit, or percents once the display is
// "Struktura" or "Dynamika". Buttons 54-56 show the balance sheet, the sources and uses of funds
// or the profit and loss statement (`param3`); the legends: the company, the half-year
// (dialog 142), the comparison type (dialog 146) and the display (a click steps it).
#pragma once

#include <QWidget>
#include <memory>

#include "analysis/framework/ui/legend.h"
#include "analysis/framework/ui/legend_window.h"
#include "analysis/fundamental/half_year_statement.h"

namespace meron {

class ScrollPanel;

// The page: draws the statement `param3` of the window's data object.
class HalfYearPage : public QWidget {
 public:
  static constexpr int kWidth = 760;
  static int pageHeight();

  explicit HalfYearPage(QWidget* parent);
  void setData(const HalfYearStatement* shown, int statement);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const HalfYearStatement* data_ = nullptr;
  int statement_ = 0;
};

class HalfYearWindow : public LegendWindow {
 public:
  HalfYearWindow();
  ~HalfYearWindow() override;

  QString getTitle() const override;
  bool isAffected(const RefreshNotice& notice) const override;
  void prepareLayout() override;
  void showData() override;
  bool rebuildData() override;
  int legendCount() const override;
  int statement() const;
  HalfYearPage* page() const { return page_; }

 protected:
  bool handleButton(int id) override;

 private:
  class Links;
  std::unique_ptr<Links> links_;
  LegendBar* bar_ = nullptr;
  ScrollPanel* panel_ = nullptr;
  HalfYearPage* page_ = nullptr;
};

}  // namespace meron
