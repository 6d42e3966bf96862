// The single MDI frame: menu 100 with its accelerators, the toolbar along the top, the status
// bar along the bottom and the MDI client between them. Every menu command arrives here; a
// command without a handler yet is shown greyed.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "app/status_bar.h"
#include "widgets/refreshable_window.h"
#include "widgets/toolbar.h"

namespace meron {

class CommandTable;
class Database;
class Settings;

// The frame's client area; lays out toolbar, MDI client and status bar on every size change.
class FrameBody : public QWidget {
 public:
  FrameBody(QWidget* parent, Toolbar* toolbar, QMdiArea* mdi, StatusBar* statusBar);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  Toolbar* toolbar_;
  QMdiArea* mdi_;
  StatusBar* statusBar_;
};

class MainFrame : public QMainWindow {
 public:
  using CommandHandler = std::function<void(std::intptr_t parameter)>;

  // `database` may be null only for a frame that opens no window (tests of the frame itself).
  MainFrame(Settings* settings, Database* database);
  ~MainFrame() override;

  StatusBar* statusBar() const { return statusBar_; }
  Toolbar* toolbar() const { return toolbar_; }
  QMdiArea* mdiArea() const { return mdi_; }
  FrameBody* body() const { return body_; }
  QAction* action(int commandId) const;
  CommandTable* commands() const { return commands_.get(); }

  // The window inside the active MDI child, or null.
  QWidget* activeChild() const;
  QMdiSubWindow* addChild(QWidget* window);

  // Gives command `id` its handler and enables its menu item.
  void setCommandHandler(int id, CommandHandler handler);
  void command(int id, std::intptr_t parameter = 0);

  void ShowStatusText(const QString& text, bool beep);

  // Calls `operation` on every open MDI child. The children are collected first, so a child may
  // close itself (deferred) during the visit.
  void ForEachWindow(const std::function<void(QWidget*)>& operation);
  void RefreshAllWindows(std::int16_t code, const ChangedObject& changed = {});

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenu();
  void recordPlacement();
  void fillWindowMenu();
  void about();
  void settingsDialog();

  Settings* settings_;
  Toolbar* toolbar_;
  StatusBar* statusBar_;
  QMdiArea* mdi_;
  FrameBody* body_;
  QMenu* windowMenu_ = nullptr;
  std::map<int, QAction*> actions_;
  std::map<int, CommandHandler> handlers_;
  std::unique_ptr<CommandTable> commands_;
};

}  // namespace meron
