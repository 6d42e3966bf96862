/*
 * Sends the command line to a subcommand when it names one and otherwise starts the windowed
 * program; a build without the user interface prints a hint and returns 2 instead.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli.h"

#ifdef MERON_HAVE_UI
#include "analysis/framework/ui/render.h"
#include "app/built_features.h"
#include "app/run_application.h"
#include "cli/render_command.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
#ifdef MERON_HAVE_UI
  // Must be installed before run, because runRender refuses to work while no renderer is set.
  meron::cli::setWindowRenderer([](meron::WindowParams& params, meron::Database& database,
                                   const meron::RenderOptions& options, std::string* why) {
    meron::RegisterBuiltWindowKinds();
    return meron::renderWindow(params, database, options, why);
  });
#endif
  if (meron::cli::isSubcommand(args)) return meron::cli::run(args);
#ifdef MERON_HAVE_UI
  return meron::RunApplication(argc, argv);
#else
  std::fprintf(stderr, "meron: program zbudowano bez interfejsu użytkownika; zob. `meron help`\n");
  return 2;
#endif
}
