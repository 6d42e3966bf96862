// Drawing a window without a display: the window of a WindowParams record is built over the
// open database, laid out at a given size and painted by the program's own painting code into
// a PNG file. No Qt in this header, so that the command-line tool can name it. The window kinds
// must be registered first.
#pragma once

#include <string>

#include "analysis/framework/window_params.h"

namespace meron {

class Database;

struct RenderOptions {
  int width = 640;
  int height = 400;
  int cursor = -1;          // the session the cursor and floater stand at; -1 for none
  bool grid = false;        // the setting "Siatka"
  bool formations = false;  // the stored formations of the window's key are shown
  std::string outPath;
};

// False with the reason when the kind cannot be drawn yet, its data object cannot be built,
// the cursor's session is not shown or the file cannot be written.
bool renderWindow(WindowParams& params, Database& database, const RenderOptions& options,
                  std::string* why);

}  // namespace meron
