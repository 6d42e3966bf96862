#include "widgets/help_viewer.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QUrl>

// The pages live in the static interface library, whose resources need an explicit start
// (outside any namespace, as the resource compiler names it).
static void initHelpResources() { Q_INIT_RESOURCE(help); }

namespace meron {

namespace {

QPointer<QTextBrowser>& viewer() {
  static QPointer<QTextBrowser> current;
  return current;
}

void loadResources() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  initHelpResources();
}

// A modal dialog blocks every window outside its own family: a dialog without a parent blocks
// the whole program, a dialog over the frame blocks the frame and the windows it holds. While
// such a dialog is open, the help belongs to it, so that the user can read the help for the
// dialog without closing it; once the dialog has ended the help stands on its own again.
bool belongsTo(const QWidget* owner, const QWidget* help) {
  for (const QWidget* above = help->parentWidget(); above != nullptr; above = above->parentWidget())
    if (above == owner) return true;
  return false;
}

void keepUsable(QTextBrowser* help) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal == help || belongsTo(modal, help)) return;
  if (help->parentWidget() == nullptr && modal->windowModality() != Qt::ApplicationModal) return;
  // Taking a new parent hides a window; one already on the screen keeps its place.
  const bool shown = help->isVisible();
  const QRect placed = help->geometry();
  help->setParent(modal, Qt::Window);
  if (shown) help->setGeometry(placed);
  auto* dialog = qobject_cast<QDialog*>(modal);
  if (dialog == nullptr) return;
  QPointer<QTextBrowser> kept(help);
  QObject::connect(dialog, &QDialog::finished, help, [kept, dialog] {
    if (!kept || kept->parentWidget() != dialog) return;
    const QRect at = kept->geometry();
    kept->setParent(nullptr, Qt::Window);
    kept->setGeometry(at);
    kept->show();
  });
}

}  // namespace

QString HelpPage(int context) {
  loadResources();
  QString page = QStringLiteral(":/help/%1.html").arg(context);
  if (QFile::exists(page)) return page;
  return QStringLiteral(":/help/%1.html").arg(kHelpContents);
}

void ShowHelpPage(int context) {
  QPointer<QTextBrowser>& current = viewer();
  if (!current) {
    current = new QTextBrowser;
    current->setAttribute(Qt::WA_DeleteOnClose);
    current->setWindowTitle(QStringLiteral("MERON - Pomoc"));
    current->setOpenLinks(true);
    current->resize(560, 440);
    // Escape leaves the help as it leaves a dialog.
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), current);
    QObject::connect(leave, &QShortcut::activated, current.data(), &QWidget::close);
  }
  keepUsable(current);
  current->setSource(QUrl(QStringLiteral("qrc") + HelpPage(context)));
  current->show();
  current->raise();
  current->activateWindow();
}

QTextBrowser* HelpViewer() { return viewer(); }

void CloseHelp() {
  if (QPointer<QTextBrowser>& current = viewer()) current->close();
}

}  // namespace meron
