// The entry of the interface tests: one QApplication for all of them (offscreen platform).
#include <QApplication>
#include <gtest/gtest.h>

#include "app/platform/fonts.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  meron::InstallApplicationFonts();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
