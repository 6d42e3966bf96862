// The windows over the sessions themselves.
//
// The session list (kind 2, "Lista sesji"): every stored session with its date and weekday
// under a header strip. Its buttons edit (15, also Enter and a double click), delete (16), add
// (17) and tabulate (18) sessions through the session commands, which take the selected line's
// day as their default. It opens with the line of the settings' active date selected and keeps
// its selection when the sessions change (on the session just stored, when there is one).
//
// The session table (kind 4, "Tabela sesji numer %d"): WIG, WIG20 and every instrument listed
// on the day of the window's session, with the price, the change against the session before,
// the previous price, the turnover and the change over ten sessions; the session legend picks
// another session. A double click opens the price chart of the row's instrument. The table
// closes when its session is deleted.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "analysis/framework/ui/analysis_window.h"
#include "analysis/framework/ui/table_window.h"
#include "analysis/technical/session_table_data.h"
#include "db/session_index.h"
#include "widgets/owner_draw_list.h"
#include "widgets/strips.h"
#include "widgets/table_model.h"

namespace meron {

class SessionListBox : public OwnerDrawList {
 public:
  explicit SessionListBox(QWidget* parent);
  void setSessions(std::vector<SessionDate> sessions);
  const std::vector<SessionDate>& sessions() const { return sessions_; }
  // The session of the selected line, 0 for none.
  SessionNo selectedSession() const;

 protected:
  void drawItemContent(DrawingSurface& surface, const QRect& rect, int item) override;

 private:
  std::vector<SessionDate> sessions_;
};

class SessionListWindow : public AnalysisWindow {
 public:
  static constexpr int kEditButton = 15;

  SessionListWindow();

  SessionListBox* list() const { return list_; }
  HeaderStrip* header() const { return header_; }

  QString getTitle() const override;
  bool isAffected(const RefreshNotice& notice) const override;
  DayNo currentDay() const override;
  void prepareLayout() override {}
  void showData() override;
  void layoutChildren(int width, int height) override;

 private:
  HeaderStrip* header_;
  SessionListBox* list_;
  bool shown_ = false;
  // The session the last notice named: the line to select after the rebuild.
  mutable SessionNo noticed_ = 0;
};

class SessionTableModel : public TableModel {
 public:
  using TableModel::TableModel;

  // Rows from `data` (none for null); the views reload.
  void setData(const SessionTableData* data);
  InstrumentNo instrumentOf(int row) const;

  std::vector<TableColumn> columns() const override;
  int rows() const override { return static_cast<int>(lines_.size()); }
  RowKind rowKind(int row) const override;
  std::vector<CellText> cellTexts(int row, int column) const override;
  QString headingText(int row) const override;
  SortKey sortKey(int row, int column) const override;
  std::int64_t rowKey(int row) const override;

 private:
  struct Line {
    RowKind kind = RowKind::kData;
    int floor = 0;  // of a heading
    SessionTableRow values;
  };
  const Line* line(int row) const;

  std::vector<Line> lines_;
};

class SessionTableWindow : public TableWindow {
 public:
  SessionTableWindow();

  SessionTableModel* model() const { return model_; }

  void prepareLayout() override;
  QString getTitle() const override;
  bool isAffected(const RefreshNotice& notice) const override;
  DayNo currentDay() const override;
  InstrumentNo currentInstrument() const override;

 protected:
  TableModel* createModel() override;
  void addLegends(LegendBar& bar) override;
  void attachData(const AnalysisData* data) override;
  bool hasCaption() const override { return true; }
  QString captionText() const override;

 private:
  SessionTableModel* model_ = nullptr;
};

// Registers both windows with the window registry.
void RegisterSessionWindows();

}  // namespace meron
