#include "analysis/framework/ui/render.h"

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <memory>

#include "analysis/framework/analysis_data_factory.h"
#include "analysis/framework/ui/chart_frame_view.h"
#include "analysis/framework/window_kind.h"
#include "analysis/technical/chart_data.h"
#include "app/platform/fonts.h"
#include "db/database.h"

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

// The kinds makeView() draws.
bool drawable(int kind) { return isTechnicalChartKind(kind); }

// The widget that draws a window of `params.kind` with its data object, or null with the
// reason. Each kind's window is made here, in one place.
std::unique_ptr<QWidget> makeView(WindowParams& params, AnalysisData& data, Database& database,
                                  const RenderOptions& options, std::string* why) {
  if (isTechnicalChartKind(params.kind)) {
    auto view = std::make_unique<ChartFrameView>(params, static_cast<ChartData&>(data),
                                                 database.sessions());
    bool grid = options.grid;
    view->pane().setGridSource([grid] { return grid; });
    view->floaterHost().setSettingSource([&options] { return options.cursor >= 0; });
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->resize(options.width, options.height);
    view->show();
    view->showData();
    if (options.formations) view->formations().load();
    const auto& chart = static_cast<const ChartData&>(data);
    if (options.cursor >= 0) {
      if (chart.visibleCount() == 0 || options.cursor < chart.firstVisible() ||
          options.cursor >= chart.firstVisible() + chart.visibleCount()) {
        *why = "session " + std::to_string(options.cursor) + " is not shown by the chart";
        return nullptr;
      }
      view->floaterHost().setup();
      view->floaterHost().cursorMoved(options.cursor);
    }
    return view;
  }
  *why = "window kind " + std::to_string(params.kind) + " cannot be drawn yet";
  return nullptr;
}

}  // namespace

bool renderWindow(WindowParams& params, Database& database, const RenderOptions& options,
                  std::string* why) {
  if (options.width <= 0 || options.height <= 0) {
    *why = "the size must be positive";
    return false;
  }
  if (!drawable(params.kind) || !hasAnalysisData(params.kind)) {
    *why = "window kind " + std::to_string(params.kind) + " cannot be drawn yet";
    return false;
  }
  std::unique_ptr<QApplication> application = ensureApplication();
  LegendServices kept = legendServices();
  legendServices().instrumentName = [&database](InstrumentNo no) {
    return database.instrumentName(no);
  };
  std::unique_ptr<AnalysisData> data = createAnalysisData(params, database);
  bool ok = false;
  if (!data) {
    *why = "the data object could not be built (memory or a read failed)";
  } else if (std::unique_ptr<QWidget> view = makeView(params, *data, database, options, why)) {
    QImage picture = view->grab().toImage();
    ok = picture.save(QString::fromStdString(options.outPath), "PNG");
    if (!ok) *why = "cannot write " + options.outPath;
  }
  legendServices() = kept;
  return ok;
}

}  // namespace meron
