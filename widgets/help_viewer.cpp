#include "widgets/help_viewer.h"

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
