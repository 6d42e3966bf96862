#include "analysis/framework/ui/render.h"

#include <QApplication>
#include <QImage>
#include <memory>

#include "analysis/framework/ui/basic_window_host.h"
#include "analysis/framework/ui/chart_window.h"
#include "analysis/framework/ui/offscreen_window.h"
#include "analysis/framework/ui/window_registry.h"
#include "analysis/kinds/analysis_kinds.h"
#include "db/database.h"
#include "platform/fonts.h"

namespace meron {

namespace {

// Rendering needs an application object but never a screen. One made here lives as long as
// the rendering.
std::unique_ptr<QApplication> ensureApplication() {
  if (QApplication::instance() != nullptr) return nullptr;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "meron";
  static char* argv[] = {name, nullptr};
  auto application = std::make_unique<QApplication>(argc, argv);
  InstallApplicationFonts();
  return application;
}

// Draws the window the program opens for the kind (the one registered for it), set up as its
// opener sets it up; null with the reason when it cannot.
bool drawWindow(const WindowParams& params, WindowHost& host, const RenderOptions& options,
                QImage* picture, std::string* why) {
  std::unique_ptr<AnalysisWindow> window =
      makeOffscreenWindow(params, host, QSize(options.width, options.height));
  if (window == nullptr) {
    *why = WindowKindBuilt(params.kind)
               ? "nie można zbudować danych okienka (za mało pamięci lub błąd odczytu)"
               : "okienka rodzaju " + std::to_string(params.kind) + " nie można jeszcze narysować";
    return false;
  }
  if (options.formations) window->pressButton(4);
  if (options.cursor >= 0) {
    int first = 0, last = -1;
    window->cursorRange(&first, &last);
    auto* chart = dynamic_cast<ChartWindow*>(window.get());
    if (chart == nullptr || options.cursor < first || options.cursor > last) {
      *why = "sesji " + std::to_string(options.cursor) + " nie widać na wykresie";
      return false;
    }
    chart->cursorMoved(options.cursor);
  }
  *picture = window->grab().toImage();
  return true;
}

}  // namespace

bool renderWindow(WindowParams& params, Database& database, const RenderOptions& options,
                  std::string* why) {
  if (options.width <= 0 || options.height <= 0) {
    *why = "rozmiar musi być dodatni";
    return false;
  }
  if (!hasAnalysisData(params.kind) || !WindowKindBuilt(params.kind)) {
    *why = "okienka rodzaju " + std::to_string(params.kind) + " nie można jeszcze narysować";
    return false;
  }
  std::unique_ptr<QApplication> application = ensureApplication();
  BasicWindowHost host(database, ViewSettings{options.grid, options.cursor >= 0});
  QImage picture;
  bool ok = drawWindow(params, host, options, &picture, why);
  // Quality 80 asks for zlib's fastest level: a 1280 x 800 chart encodes in two thirds of the
  // time of the default level (23 against 35 ms) into a file of some 30 KB instead of 19 KB.
  if (ok && !picture.save(QString::fromStdString(options.outPath), "PNG", 80)) {
    *why = "nie można zapisać " + options.outPath;
    ok = false;
  }
  return ok;
}

}  // namespace meron
