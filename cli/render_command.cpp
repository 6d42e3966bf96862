// `meron render DIR KIND [field=value ...] --size WxH --out FILE.png [--cursor N] [--grid]
// [--formations]`: the window of a kind, with the fields of `meron data`, drawn as the program
// draws it, without a display.
#include "cli/render_command.h"

#include <cstdio>
#include <cstdlib>

#include "cli/commands.h"
#include "cli/window_request.h"
#include "db/database.h"

namespace meron::cli {

namespace {

WindowRenderer gRenderer = nullptr;

bool parseWhole(const std::string& text, int* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || value < 0 || value > 100000) return false;
  *out = static_cast<int>(value);
  return true;
}

// A picture larger than this each way cannot be painted in one piece (nor would it be wanted).
constexpr int kLargestSide = 8000;

bool parseSize(const std::string& text, int* width, int* height) {
  auto x = text.find('x');
  return x != std::string::npos && parseWhole(text.substr(0, x), width) &&
         parseWhole(text.substr(x + 1), height) && *width > 0 && *height > 0 &&
         *width <= kLargestSide && *height <= kLargestSide;
}

}  // namespace

void setWindowRenderer(WindowRenderer renderer) { gRenderer = renderer; }

int runRender(const Args& args) {
  const char* usage =
      "meron render KATALOG RODZAJ [pole=wartość ...] --size SZERxWYS --out PLIK.png [--cursor N] "
      "[--grid] [--formations]";
  if (gRenderer == nullptr) {
    fail("program zbudowano bez interfejsu użytkownika, którego render potrzebuje");
    return 2;
  }
  RenderOptions options;
  Args rest;
  bool sized = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--size") {
      if (!hasValue || !parseSize(args[++i], &options.width, &options.height))
        return fail("--size wymaga SZERxWYS, każdy wymiar od 1 do " + std::to_string(kLargestSide) +
                    ", np. 800x500");
      sized = true;
    } else if (a == "--out") {
      if (!hasValue) return fail("--out wymaga nazwy pliku");
      options.outPath = args[++i];
    } else if (a == "--cursor") {
      if (!hasValue || !parseWhole(args[++i], &options.cursor))
        return fail("--cursor wymaga numeru sesji");
    } else if (a == "--grid") {
      options.grid = true;
    } else if (a == "--formations") {
      options.formations = true;
    } else if (a.rfind("--", 0) == 0) {
      return fail("nieznana opcja " + a);
    } else {
      rest.push_back(a);
    }
  }
  if (!sized || options.outPath.empty()) return fail(std::string("użycie: ") + usage);
  WindowRequest request;
  if (int status = parseWindowRequest(rest, usage, &request)) return status;
  std::string why;
  if (!gRenderer(request.params, *request.database, options, &why)) return fail(why);
  return 0;
}

}  // namespace meron::cli
