#include <windows.h>

#include <cstdio>

#include "app/command_line.h"

namespace dralvo::app {

// A program with a window has no console of its own: started from a console with its output
// not redirected, it attaches to that console and writes UTF-8 there.
std::FILE* CommandLineOutput() {
  const HANDLE current = GetStdHandle(STD_OUTPUT_HANDLE);
  const bool redirected = current != nullptr && current != INVALID_HANDLE_VALUE &&
                          GetFileType(current) != FILE_TYPE_UNKNOWN;
  if (!redirected && AttachConsole(ATTACH_PARENT_PROCESS)) {
    SetConsoleOutputCP(CP_UTF8);
    if (std::freopen("CONOUT$", "w", stdout) == nullptr) return stdout;
  }
  return stdout;
}

}  // namespace dralvo::app
