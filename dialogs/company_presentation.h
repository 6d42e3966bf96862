// The company presentation (window kind 1): the caption "%s - Prezentacja spółki", a header
// "DATA / WYDARZENIE" and one owner-drawn item per event of the company, each in two or three
// lines. Buttons 15 (edit) and 16 (delete) act on the selected item; 10 to 14 and 11 run the
// event and rename commands as in every analysis window. The window follows the refreshes of
// its own company and closes when the company is deleted.
#pragma once

#include <vector>

#include "analysis/framework/company_presentation_data.h"
#include "analysis/framework/ui/analysis_window.h"
#include "dialogs/maintenance_tasks.h"
#include "widgets/owner_draw_list.h"
#include "widgets/strips.h"

namespace meron {

class EventListBox : public OwnerDrawList {
 public:
  explicit EventListBox(QWidget* parent);
  void setEvents(std::vector<PresentedEvent> events);
  const std::vector<PresentedEvent>& events() const { return events_; }
  int itemHeight(int item) const override;

 protected:
  void drawItemContent(DrawingSurface& surface, const QRect& rect, int item) override;

 private:
  std::vector<PresentedEvent> events_;
};

class CompanyPresentation : public AnalysisWindow {
 public:
  static constexpr int kEditButton = 15;
  static constexpr int kDeleteButton = 16;

  CompanyPresentation();

  EventListBox* list() const { return list_; }
  // The memory test of the edit and delete buttons (the application's, unless replaced).

  QString getTitle() const override;
  bool isAffected(const RefreshNotice& notice) const override;
  void prepareLayout() override {}
  InstrumentNo currentInstrument() const override { return params().instrument; }
  void showData() override;
  void layoutChildren(int width, int height) override;

 protected:
  bool handleButton(int id) override;

 private:
  HeaderStrip* header_;
  EventListBox* list_;
};

}  // namespace meron
