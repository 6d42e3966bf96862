// The tables over one session's instruments.
//
// The change table (kind 23, "Tabela zmian - Sesja %d"): WIG, WIG20 and every instrument
// listed on the day of the window's session with its price, the change of the price over the
// last n sessions, its turnover and the change of the turnover; the legends pick the session
// and n. Buttons 33 and 34 open the change table and the change chart on the same n.
//
// The turnover table (kind 25, "Analiza Obrotu - Sesja %d"): every instrument listed that day
// with its price, its turnover and the turnover's share of the exchange, of the company's shares
// and of its shares in circulation.
//
// A double click on either opens the price chart of the row's instrument.
#pragma once

#include <QString>
#include <vector>

#include "analysis/framework/ui/table_window.h"
#include "analysis/technical/change_data.h"
#include "analysis/technical/turnover_table_data.h"
#include "widgets/table_model.h"

namespace meron {

class ChangeTableModel : public TableModel {
 public:
  using TableModel::TableModel;

  void setData(const ChangeData* data);
  InstrumentNo instrumentOf(int row) const;

  std::vector<TableColumn> columns() const override;
  int rows() const override { return static_cast<int>(lines_.size()); }
  RowKind rowKind(int row) const override;
  std::vector<CellText> cellTexts(int row, int column) const override;
  SortKey sortKey(int row, int column) const override;
  std::int64_t rowKey(int row) const override;

 private:
  struct Line {
    RowKind kind = RowKind::kData;
    ChangeRow values;
  };
  const Line* line(int row) const;

  std::vector<Line> lines_;
};

class TurnoverTableModel : public TableModel {
 public:
  using TableModel::TableModel;

  void setData(const TurnoverTableData* data);
  InstrumentNo instrumentOf(int row) const;

  std::vector<TableColumn> columns() const override;
  int rows() const override { return static_cast<int>(rows_.size()); }
  std::vector<CellText> cellTexts(int row, int column) const override;
  SortKey sortKey(int row, int column) const override;
  std::int64_t rowKey(int row) const override;

 private:
  const TurnoverTableRow* line(int row) const;

  std::vector<TurnoverTableRow> rows_;
};

// What both tables share: the session's header line, the refresh rule and the row's instrument.
class SessionInstrumentTable : public TableWindow {
 public:
  void prepareLayout() override;
  bool isAffected(const RefreshNotice& notice) const override;
  DayNo currentDay() const override;

 protected:
  bool hasCaption() const override { return true; }
  QString captionText() const override;
};

class ChangeTableWindow : public SessionInstrumentTable {
 public:
  ChangeTableWindow();

  ChangeTableModel* model() const { return model_; }
  QString getTitle() const override;
  InstrumentNo currentInstrument() const override;

 protected:
  TableModel* createModel() override;
  void addLegends(LegendBar& bar) override;
  void attachData(const AnalysisData* data) override;
  bool handleButton(int id) override;

 private:
  ChangeTableModel* model_ = nullptr;
};

class TurnoverTableWindow : public SessionInstrumentTable {
 public:
  TurnoverTableWindow();

  TurnoverTableModel* model() const { return model_; }
  QString getTitle() const override;
  InstrumentNo currentInstrument() const override;

 protected:
  TableModel* createModel() override;
  void addLegends(LegendBar& bar) override;
  void attachData(const AnalysisData* data) override;

 private:
  TurnoverTableModel* model_ = nullptr;
};

// Registers both windows with the window registry.
void RegisterChangeTurnoverTables();

}  // namespace meron
