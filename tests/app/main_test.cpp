// The entry of the interface tests: one QApplication for all of them (offscreen platform).
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/fonts.h"

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform remarks on every top-level window it cannot size by hints.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("propagateSizeHints"))) return;
  if (standardHandler != nullptr) standardHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  standardHandler = qInstallMessageHandler(quietOffscreen);
  QApplication application(argc, argv);
  meron::InstallApplicationFonts();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
