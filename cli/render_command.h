// `meron render`: draws a window into a PNG through the program's painting code. The drawing
// lives in the user-interface library; the program installs it when it is built with one.
#pragma once

#include <string>

#include "analysis/framework/ui/render.h"

namespace meron::cli {

using WindowRenderer = bool (*)(WindowParams& params, Database& database,
                                const RenderOptions& options, std::string* why);
void setWindowRenderer(WindowRenderer renderer);

}  // namespace meron::cli
