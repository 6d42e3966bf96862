// Starts the desktop program: parses its options (--data DIR, --help, --version), opens the
// settings and the database and runs the main frame until it closes. Returns the exit status.
#pragma once

namespace meron {

int RunApplication(int argc, char** argv);

}  // namespace meron
