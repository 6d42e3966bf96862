#include "widgets/help_viewer.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "support/ui/settle.h"
#include "widgets/meron_dialog.h"

namespace meron {
namespace {

class DialogWithHelp : public MeronDialog {
 public:
  explicit DialogWithHelp(QWidget* parent) : MeronDialog(parent, 138, QStringLiteral("Błąd")) {
    setLayout(makeButtonRow({{kIdOk, QStringLiteral("&OK")}, {kIdHelp, QStringLiteral("&Pomoc")}}));
  }
  int helpContext() const override { return 1247; }
};

// Help asked for from a modal dialog can be read while the dialog stays open, whether the dialog
// blocks only the frame (it has one as its parent) or the whole program (it has none), and
// stays open on its own once the dialog has ended.
TEST(HelpViewerTest, HelpFromAModalDialogIsUsableBesideItAndOutlivesIt) {
  for (bool overFrame : {true, false}) {
    SCOPED_TRACE(overFrame ? "dialog over the frame" : "dialog without a parent");
    QWidget frame;
    frame.show();
    DialogWithHelp dialog(overFrame ? &frame : nullptr);
    bool usable = false;
    QTimer::singleShot(0, &dialog, [&] {
      EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
      dialog.control<QPushButton>(kIdHelp)->click();
      QTextBrowser* help = HelpViewer();
      // Qt lets input reach a window outside the modal dialog's family only when the dialog
      // blocks no more than its parent; otherwise the help must belong to the dialog.
      usable = help != nullptr && help->isVisible() &&
               (help->parentWidget() == &dialog ||
                (help->parentWidget() == nullptr && dialog.windowModality() == Qt::WindowModal));
      dialog.accept();
    });
    dialog.execute();
    EXPECT_TRUE(usable);
    ASSERT_NE(HelpViewer(), nullptr);
    EXPECT_EQ(HelpViewer()->parentWidget(), nullptr);
    EXPECT_TRUE(HelpViewer()->isVisible());
    EXPECT_TRUE(HelpViewer()->source().toString().endsWith(QStringLiteral("1247.html")));
    CloseHelp();
    testing::settle();
    EXPECT_EQ(HelpViewer(), nullptr);
  }
}

}  // namespace
}  // namespace meron
