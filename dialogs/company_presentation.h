// The company presentation (window kind 1): the caption "%s - Prezentacja spółki", a header
// "DATA / WYDARZENIE" and one owner-drawn item per event of the company, in event order, each
// drawn in two or three lines from describeEvent. Its edit and delete buttons act on the
// selected item; it rebuilds itself when its company's name or events change and asks to be
// closed when the company is deleted.
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

#include "app/owner_draw_list.h"
#include "app/refresh_notice.h"
#include "app/strips.h"
#include "util/types.h"

namespace meron {

class Database;

// The lines of one event as describeEvent gives them: the leading digit (2 or 3 lines), the
// date, the name and the description's parts.
struct EventLines {
  int lineCount = 2;
  QString date;
  QString name;
  QStringList details;
};
std::vector<EventLines> PresentationLines(const Database& db, InstrumentNo company);

class EventListBox : public OwnerDrawList {
 public:
  explicit EventListBox(QWidget* parent);
  void setLines(std::vector<EventLines> lines);
  const std::vector<EventLines>& lines() const { return lines_; }
  int itemHeight(int item) const override;

 protected:
  void drawItemContent(DrawingSurface& surface, const QRect& rect, int item) override;

 private:
  std::vector<EventLines> lines_;
};

class CompanyPresentation : public QWidget, public RefreshableWindow {
 public:
  // Toolbar buttons of the window beyond those of every analysis window.
  static constexpr int kEditButton = 15;
  static constexpr int kDeleteButton = 16;

  CompanyPresentation(QWidget* parent, InstrumentNo company);

  InstrumentNo company() const { return company_; }
  EventListBox* list() const { return list_; }
  QString caption() const;

  // Buttons 15 and 16 on the selected item.
  void editSelected();
  void deleteSelected();

  bool concerns(const RefreshNotice& notice) const override;
  // False when the company is gone: the window is then closed.
  bool rebuildData() override;
  void showData() override;

 private:
  InstrumentNo company_;
  HeaderStrip* header_;
  EventListBox* list_;
  std::vector<EventLines> lines_;
};

}  // namespace meron
