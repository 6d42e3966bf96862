// The status bar across the bottom of the frame: three panes that show the settings every
// analysis follows (currency, active company, active date) and the message pane, where every
// command reports its result.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QString>

#include "platform/fonts.h"

namespace meron {

class Database;

class Settings;

// One sunken pane holding one line of text, kept 5 pixels inside the pane.
class StatusPane : public QFrame {
 public:
  StatusPane(QWidget* parent, Qt::Alignment alignment);
  QLabel* label() { return label_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* label_;
};

class StatusBar : public QFrame {
 public:
  static constexpr int kHeight = 2 * kTextHeight;                       // 24
  static constexpr int kPaneHeight = 8 * kTextHeight / 5;               // 19
  static constexpr int kPaneTop = (2 * kTextHeight - kPaneHeight) / 2;  // 2
  static constexpr int kMessageX = 381;
  static constexpr int kMessageMinWidth = 100;

  explicit StatusBar(QWidget* parent);

  enum Pane { kCurrency = 0, kCompany = 1, kDate = 2, kMessage = 3 };
  StatusPane* pane(int index) { return panes_[index]; }

  void showMessage(const QString& text, bool beep);
  QString message() const;
  // Rewrites the first three panes from the settings.
  // The database whose company names the status line shows; null for the fixed names only.
  void setDatabase(const Database* database) { database_ = database; }
  void showSettings(const Settings& settings);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  StatusPane* panes_[4];
  const Database* database_ = nullptr;
};

}  // namespace meron
