/*
 * The main window: it lays out the toolbar, the MDI area and the status bar, builds the menu and
 * dispatches its commands. Menu items start disabled; setCommandHandler stores a handler by
 * command number and enables the item, and command looks the handler up when the item is
 * triggered. The frame sets the handlers for its own commands, and CommandTable adds the rest.
 * ForEachWindow walks the open windows, and RefreshAllWindows uses it to rebuild those touched by
 * a change.
 */
#include "app/main_frame.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPointer>
#include <QResizeEvent>
#include <vector>

#include "app/about_dialog.h"
#include "app/command_table.h"
#include "app/menu_100.h"
#include "app/meron_app.h"
#include "app/settings_dialog.h"
#include "app/window_arrangement.h"
#include "platform/deferred_destruction.h"
#include "util/messages.h"
#include "util/settings.h"
#include "widgets/help_viewer.h"

namespace meron {

FrameBody::FrameBody(QWidget* parent, Toolbar* toolbar, QMdiArea* mdi, StatusBar* statusBar)
    : QWidget(parent), toolbar_(toolbar), mdi_(mdi), statusBar_(statusBar) {
  // The three parts are made without a parent, and from here on the body owns them.
  toolbar_->setParent(this);
  mdi_->setParent(this);
  statusBar_->setParent(this);
}

void FrameBody::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  int width = this->width(), height = this->height();
  toolbar_->setGeometry(0, 0, width, Toolbar::kHeight);
  statusBar_->setGeometry(0, height - StatusBar::kHeight, width, StatusBar::kHeight);
  // The MDI area takes what the two bars leave, but not less than 0: bars of 30 and 20 in a body
  // 40 high would otherwise give -10.
  mdi_->setGeometry(0, Toolbar::kHeight, width,
                    std::max(0, height - Toolbar::kHeight - StatusBar::kHeight));
}

// The order matters: the menu must exist before any handler is set, or its items would stay
// disabled, and the command table comes last because it sets its handlers on this frame while it
// is being built.
MainFrame::MainFrame(Settings* settings, Database* database) : settings_(settings) {
  setWindowTitle(QStringLiteral("MERON"));
  setObjectName(QStringLiteral("MERON"));
  mdi_ = new QMdiArea;
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  toolbar_ = new Toolbar(nullptr, [this]() -> QObject* { return activeChild(); });
  statusBar_ = new StatusBar(nullptr);
  statusBar_->setDatabase(database);
  body_ = new FrameBody(this, toolbar_, mdi_, statusBar_);
  setCentralWidget(body_);
  buildMenu();
  setCommandHandler(kCommandAbout, [this](std::intptr_t) { about(); });
  setCommandHandler(kCommandSettings, [this](std::intptr_t) { settingsDialog(); });
  setCommandHandler(kCommandExit, [this](std::intptr_t) { close(); });
  setCommandHandler(kCommandTile, [this](std::intptr_t) { mdi_->tileSubWindows(); });
  setCommandHandler(kCommandCascade, [this](std::intptr_t) { Cascade(mdi_); });
  setCommandHandler(kCommandArrangeIcons, [this](std::intptr_t) { ArrangeIcons(mdi_); });
  setCommandHandler(kCommandCloseAll, [this](std::intptr_t) {
    // The operation gets the inner widget; its parent is the MDI subwindow, which has to go with
    // it.
    ForEachWindow([](QWidget* window) { DestroyLater(window->parentWidget()); });
  });
  commands_ = std::make_unique<CommandTable>(this, settings_, database);
  statusBar_->showSettings(*settings_);
}

// Left to Qt, the subwindows would be deleted by the base class destructor, when the members,
// commands_ among them, are already gone.
MainFrame::~MainFrame() {
  // The open windows go before the command table that is their host.
  for (QMdiSubWindow* sub : mdi_->subWindowList()) delete sub;
  commands_.reset();
}

void MainFrame::buildMenu() {
  // Held in a std::function so that it can call itself for submenus. A node with children becomes
  // a submenu, number 0 a separator, and anything else a disabled item entered in actions_.
  std::function<void(QMenu*, const std::vector<MenuNode>&)> fill =
      [&](QMenu* menu, const std::vector<MenuNode>& nodes) {
        for (const MenuNode& node : nodes) {
          if (!node.children.empty()) {
            fill(menu->addMenu(QString::fromUtf8(node.text)), node.children);
          } else if (node.id == 0) {
            menu->addSeparator();
          } else {
            QAction* action = menu->addAction(QString::fromUtf8(node.text));
            if (node.keys != nullptr)
              action->setShortcut(QKeySequence(QString::fromUtf8(node.keys)));
            action->setEnabled(false);
            // The number is copied because the handler outlives the loop variable.
            int id = node.id;
            connect(action, &QAction::triggered, this, [this, id] { command(id); });
            actions_[id] = action;
          }
        }
      };
  QMenuBar* bar = menuBar();
  const std::vector<MenuNode>& top = Menu100();
  for (size_t i = 0; i < top.size(); ++i) {
    const MenuNode& node = top[i];
    if (node.children.empty()) {
      QAction* action = bar->addAction(QString::fromUtf8(node.text));
      action->setEnabled(false);
      int id = node.id;
      connect(action, &QAction::triggered, this, [this, id] { command(id); });
      actions_[id] = action;
      continue;
    }
    QMenu* menu = bar->addMenu(QString::fromUtf8(node.text));
    fill(menu, node.children);
    // The window menu is recognised by its position on the bar, so moving it in the menu table
    // means changing kWindowMenuPosition too.
    if (static_cast<int>(i) == kWindowMenuPosition) {
      windowMenu_ = menu;
      connect(menu, &QMenu::aboutToShow, this, [this] { fillWindowMenu(); });
    }
  }
}

// The window menu lists the open windows after its four commands, as the MDI frame does.
void MainFrame::fillWindowMenu() {
  // Items 0 to 3 are the fixed commands; those from 4 on, the separator included, are left from
  // the last time the menu opened. The list is a copy, so removing items does not shift the
  // indexes.
  const QList<QAction*> items = windowMenu_->actions();
  for (int i = 4; i < items.size(); ++i) {
    windowMenu_->removeAction(items[i]);
    items[i]->deleteLater();
  }
  const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
  if (windows.isEmpty()) return;
  windowMenu_->addSeparator();
  int number = 1;
  for (QMdiSubWindow* window : windows) {
    // The number is put in before the title, so a percent sign with a digit in a title is not
    // taken for a placeholder.
    QAction* entry =
        windowMenu_->addAction(QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle()));
    entry->setCheckable(true);
    entry->setChecked(window == mdi_->activeSubWindow());
    // The window may be destroyed before its entry is chosen; the QPointer is then null and the
    // choice does nothing.
    QPointer<QMdiSubWindow> target = window;
    connect(entry, &QAction::triggered, this, [this, target] {
      if (target) mdi_->setActiveSubWindow(target);
    });
  }
}

QAction* MainFrame::action(int commandId) const {
  auto found = actions_.find(commandId);
  return found == actions_.end() ? nullptr : found->second;
}

QWidget* MainFrame::activeChild() const {
  QMdiSubWindow* active = mdi_->activeSubWindow();
  return active != nullptr ? active->widget() : nullptr;
}

QMdiSubWindow* MainFrame::addChild(QWidget* window) {
  // Taken before the window is added, so that the new window itself does not count when its place
  // is worked out.
  const QPoint position = NewChildPosition(mdi_);
  QMdiSubWindow* sub = mdi_->addSubWindow(window);
  // Without this attribute Qt would only hide a closed window, and it would stay in the list of
  // open ones.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setGeometry(QRect(position, NormalChildSize(mdi_)));
  return sub;
}

// A second handler for the same number replaces the first. A command without a menu item is
// accepted too and can still be run through command.
void MainFrame::setCommandHandler(int id, CommandHandler handler) {
  handlers_[id] = std::move(handler);
  if (QAction* item = action(id)) item->setEnabled(true);
}

void MainFrame::command(int id, std::intptr_t parameter) {
  auto found = handlers_.find(id);
  // An unknown number returns before the status line is cleared.
  if (found == handlers_.end()) return;
  // What the status line says belongs to this command: an error of an earlier one must not
  // stand for the outcome of a command that succeeds without a message of its own.
  ShowStatus(0, false);
  found->second(parameter);
}

void MainFrame::ShowStatusText(const QString& text, bool beep) {
  statusBar_->showMessage(text, beep);
}

// Works on a list of guarded pointers taken beforehand, because the operation may destroy windows;
// those gone by their turn are skipped.
void MainFrame::ForEachWindow(const std::function<void(QWidget*)>& operation) {
  std::vector<QPointer<QWidget>> children;
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (sub->widget() != nullptr) children.emplace_back(sub->widget());
  for (const QPointer<QWidget>& child : children)
    if (child) operation(child);
}

// Windows that are not refreshable or not concerned stay untouched. One that cannot rebuild its
// data is removed rather than left showing old figures.
void MainFrame::RefreshAllWindows(std::int16_t code, const ChangedObject& changed) {
  RefreshNotice notice{code, 1, changed};
  ForEachWindow([&notice](QWidget* child) {
    auto* window = dynamic_cast<RefreshableWindow*>(child);
    if (window == nullptr || !window->concerns(notice)) return;
    if (window->rebuildData()) {
      window->showData();
    } else {
      DestroyLater(child->parentWidget() != nullptr ? child->parentWidget() : child);
      // Only noted here, so that text 111 appears once at the end, however many windows were lost.
      notice.ok = 0;
    }
  });
  if (notice.ok == 0) ShowStatus(111, true);
}

void MainFrame::recordPlacement() {
  QRect normal = geometry();
  settings_->recordPlacement(isMinimized(), isMaximized(), normal.x(), normal.y(), normal.width(),
                             normal.height());
}

void MainFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  recordPlacement();
  ShowStatus(0, false);
}

void MainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  recordPlacement();
  ShowStatus(0, false);
}

void MainFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // A change of window state is recorded on its own, as minimizing need not bring a move or a
  // resize.
  if (event->type() == QEvent::WindowStateChange) recordPlacement();
}

// The help window is a top-level window of its own: left open, it would keep the program
// running after its frame closed.
void MainFrame::closeEvent(QCloseEvent* event) {
  // The base class runs first because it settles whether the close is accepted; after a refused
  // close the help stays open.
  QMainWindow::closeEvent(event);
  if (event->isAccepted()) CloseHelp();
}

void MainFrame::about() {
  if (!MeronApp::instance()->EnoughMemory(0)) {
    ShowStatus(101, true);
    return;
  }
  AboutDialog dialog(this);
  dialog.execute();
  ShowStatus(0, false);
}

void MainFrame::settingsDialog() {
  if (!MeronApp::instance()->EnoughMemory(20)) {
    ShowStatus(101, true);
    return;
  }
  SettingsDialog dialog(this, settings_, commands_->openers().market());
  // Any result but 1 is a cancel and skips publishing and refreshing.
  if (dialog.execute() != 1) {
    ShowStatus(103, false);
    return;
  }
  // The format is published before the status bar and the windows are redrawn, so that they can
  // use it.
  settings_->publishFormat();
  statusBar_->showSettings(*settings_);
  ShowStatus(102, false);
  // Follows the success text, so that a failed rebuild can replace it with text 111.
  RefreshAllWindows(kRefreshSettings);
}

}  // namespace meron
