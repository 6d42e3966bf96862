// The program's windows from the command to the painted picture, off the screen: the program
// started on the generated market (its frame 1280 x 800), then, for every chart kind, a window
// opened through the openers as the menu command opens it, the pending events processed until
// its picture (chart pane or table rows) has painted, and the window closed again outside the
// measurement. The first window of a process is measured in processes of its own, started once
// per iteration, as is the start of the program itself. The target: every window within one 60 Hz
// frame (16 ms), the market-wide kinds within twice the price chart (kind 5).
//
// A window opened straight after the one before it finds the processor's caches holding what
// it needs; a window opened after the program has been idle (as every window a user asks for
// is) does not, and costs about a fifth more whether or not it is the process's first. The
// first window's reference is therefore `LaterOpenToPaint`: the same window opened a second
// time in a process of its own, after the same idle time as the first.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "analysis/framework/ui/session_chart_window.h"
#include "analysis/framework/ui/table_window.h"
#include "analysis/framework/window_defaults.h"
#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/technical/ui/change_chart_window.h"
#include "analysis/technical/ui/point_figure_pane.h"
#include "analysis/technical/ui/point_figure_window.h"
#include "app/command_table.h"
#include "app/main_frame.h"
#include "app/meron_app.h"
#include "app/window_openers.h"
#include "bench/generated_market.h"

namespace meron {
namespace {

constexpr QSize kFrameSize(1280, 800);
constexpr InstrumentNo kCompany = 100;

// Counts the paint events of one widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// The kinds over the whole market, which the menu opens without an instrument.
bool isMarketWide(int kind) {
  return kind == WindowKind::kAdvanceDecline || kind == WindowKind::kOrders ||
         kind == WindowKind::kChangeTable || kind == WindowKind::kChangeChart ||
         kind == WindowKind::kTurnoverTable;
}

// The record the menu command of `kind` fills for the market's last session.
WindowParams windowOf(int kind, int lastSession) {
  WindowParams params;
  params.kind = static_cast<std::int16_t>(kind);
  params.instrument = isMarketWide(kind) ? kNoInstrument : kCompany;
  params.position = static_cast<SessionNo>(lastSession);
  params.density = kDefaultDensity;
  setKindDefaults(params);
  // The change windows' menu commands ask for the changes over 5 sessions.
  if (kind == WindowKind::kChangeTable || kind == WindowKind::kChangeChart) params.param1 = 5;
  if (kind == WindowKind::kComparison) {
    params.instrument2 = kCompany + 2;
    params.instrument3 = kCompany + 4;
  }
  return params;
}

// The widget that shows a window's picture: the chart pane, the change chart's or the point and
// figure chart's pane, or the rows of a table; null for a window without one.
QWidget* pictureOf(AnalysisWindow* window) {
  if (auto* chart = dynamic_cast<SessionChartWindow*>(window)) return chart->chartPane();
  if (auto* table = dynamic_cast<TableWindow*>(window))
    return table->view() != nullptr ? table->view()->viewport() : nullptr;
  if (auto* change = dynamic_cast<ChangeChartWindow*>(window)) return change->pane();
  if (auto* figure = dynamic_cast<PointFigureWindow*>(window)) return figure->pane();
  return nullptr;
}

// The program on a data folder, started as the desktop program starts it, with a settings file
// of its own.
class Program {
 public:
  explicit Program(const std::string& dataDir)
      : ini_(std::filesystem::temp_directory_path() /
             ("meron-bench-" + std::to_string(::getpid()) + ".ini")),
        app_(StartOptions{dataDir, ini_.string()}) {}
  ~Program() {
    std::error_code ignored;
    std::filesystem::remove(ini_, ignored);
  }

  // The start up to the shown frame; its first paint and what the program does at its first
  // idle moment follow in settle().
  bool start() {
    if (!app_.startUp()) return false;
    app_.frame()->resize(kFrameSize);
    return true;
  }
  void settle() { QCoreApplication::processEvents(); }
  WindowOpeners& openers() { return app_.frame()->commands()->openers(); }
  MainFrame& frame() { return *app_.frame(); }

  // Opens the window of `params` and processes events until its picture painted; the number
  // of paints it had (0: it never painted, the measurement would be void).
  int openAndPaint(const WindowParams& params) {
    openers().OpenAnalysisWindow(params, 196);
    QWidget* picture = pictureOf(openers().activeWindow());
    if (picture == nullptr) return 0;
    PaintCounter counter;
    picture->installEventFilter(&counter);
    for (int round = 0; round < 10 && counter.paints == 0; ++round)
      QCoreApplication::processEvents();
    picture->removeEventFilter(&counter);
    return counter.paints;
  }

  void closeAll() {
    frame().mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

 private:
  std::filesystem::path ini_;
  MeronApp app_;
};

Program& program() {
  static Program* running = [] {
    auto* p = new Program(bench::generatedMarket().dir());
    if (!p->start()) {
      std::fprintf(stderr, "the program did not start on the benchmark database\n");
      std::exit(1);
    }
    p->settle();
    return p;
  }();
  return *running;
}

void BM_OpenToPaint(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  Program& p = program();
  const WindowParams params = windowOf(kind, bench::generatedMarket().lastSession());
  for (auto _ : state) {
    const int paints = p.openAndPaint(params);
    state.PauseTiming();
    p.closeAll();
    state.ResumeTiming();
    if (paints == 0) {
      state.SkipWithError("the window did not paint");
      break;
    }
  }
}
BENCHMARK(BM_OpenToPaint)
    ->DenseRange(WindowKind::kPriceAndTurnover, WindowKind::kOnBalanceVolume)
    ->Arg(WindowKind::kRsi)
    ->Arg(WindowKind::kRelativeStrength)
    ->Arg(WindowKind::kComparison)
    ->Arg(WindowKind::kAdvanceDecline)
    ->Arg(WindowKind::kOrders)
    ->DenseRange(WindowKind::kChangeTable, WindowKind::kPointAndFigure)
    ->ArgName("kind")
    ->Unit(benchmark::kMillisecond);

// ---- Measured in processes of their own ----

const char* selfPath = nullptr;
constexpr const char* kChildFlag = "--first-window-of-process=";

constexpr const char* kLaterChildFlag = "--later-window-of-process=";

// Lets the program idle for `ms` milliseconds, as it does while the user chooses a command.
void idleFor(int ms) {
  QEventLoop idle;
  QTimer::singleShot(ms, &idle, &QEventLoop::quit);
  idle.exec();
}

// In the child: start the program on `dataDir`, open the first window of `kind` (0: none) and
// print the milliseconds of the start and of the window's open to paint. With `later`, the
// window is opened and closed once before, and the one measured is its second opening after
// the same idle time as the first.
int firstWindowChild(int kind, const std::string& dataDir, bool later) {
  QElapsedTimer clock;
  clock.start();
  Program p(dataDir);
  if (!p.start()) return 1;
  const double started = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  // The frame's first paint and what the program does at its first idle moments, before a user
  // could choose a command.
  idleFor(200);
  double window = 0;
  if (kind != 0) {
    WindowParams params = windowOf(kind, p.openers().database().sessions().lastSession());
    if (later) {
      if (p.openAndPaint(params) == 0) return 1;
      p.closeAll();
      idleFor(200);
    }
    clock.restart();
    if (p.openAndPaint(params) == 0) return 1;
    window = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  }
  std::printf("%.6f %.6f\n", started, window);
  std::fflush(stdout);
  // Ending without tearing down: the parent measures nothing after the output.
  std::_Exit(0);
}

// One child process; false when it failed.
bool runChild(int kind, double* started, double* window, bool later = false) {
  const std::string command = std::string("'") + selfPath + "' " +
                              (later ? kLaterChildFlag : kChildFlag) + std::to_string(kind) +
                              " '" + bench::generatedMarket().dir() + "'";
  FILE* child = ::popen(command.c_str(), "r");
  if (child == nullptr) return false;
  const bool read = std::fscanf(child, "%lf %lf", started, window) == 2;
  return ::pclose(child) == 0 && read;
}

// The program's start up to its shown frame (the database opened, the fonts made), in a fresh
// process: what the user waits for after the program is launched, the process's own loading
// left out.
void BM_ProgramStart(benchmark::State& state) {
  for (auto _ : state) {
    double started = 0, window = 0;
    if (!runChild(0, &started, &window)) {
      state.SkipWithError("the child process failed");
      break;
    }
    state.SetIterationTime(started / 1e3);
  }
}
BENCHMARK(BM_ProgramStart)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void measureWindowInChild(benchmark::State& state, bool later) {
  const int kind = static_cast<int>(state.range(0));
  for (auto _ : state) {
    double started = 0, window = 0;
    if (!runChild(kind, &started, &window, later)) {
      state.SkipWithError("the child process failed");
      break;
    }
    state.SetIterationTime(window / 1e3);
  }
}

void BM_FirstOpenToPaint(benchmark::State& state) { measureWindowInChild(state, false); }
void BM_LaterOpenToPaint(benchmark::State& state) { measureWindowInChild(state, true); }

// The first window and its reference, kind by kind.
void windowsInChildren(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(WindowKind::kPriceAndTurnover)
      ->Arg(WindowKind::kBollingerBand)
      ->Arg(WindowKind::kAdvanceDecline)
      ->Arg(WindowKind::kOrders)
      ->ArgName("kind")
      ->UseManualTime()
      ->Iterations(10)
      ->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FirstOpenToPaint)->Apply(windowsInChildren);
BENCHMARK(BM_LaterOpenToPaint)->Apply(windowsInChildren);

}  // namespace
}  // namespace meron

int main(int argc, char** argv) {
  // Off the screen whatever the environment says: the figures must not depend on a display.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The offscreen platform's notes on what it does not support would bury the report.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  meron::selfPath = argv[0];
  for (const char* flag : {meron::kChildFlag, meron::kLaterChildFlag}) {
    if (argc == 3 && std::strncmp(argv[1], flag, std::strlen(flag)) == 0) {
      QApplication application(argc, argv);
      return meron::firstWindowChild(std::atoi(argv[1] + std::strlen(flag)), argv[2],
                                     flag == meron::kLaterChildFlag);
    }
  }
  QApplication application(argc, argv);
  return meron::bench::runBenchmarks(argc, argv);
}
