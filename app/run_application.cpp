#include "app/run_application.h"

#include <QApplication>
#include <QLabel>

namespace meron {

int RunApplication(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel placeholder("MERON");
  placeholder.show();
  return application.exec();
}

}  // namespace meron
