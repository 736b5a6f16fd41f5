#pragma once
// What the command line needs of the operating system: its arguments as UTF-8, the user's
// decimal separator, the standard streams and files as bytes. Windows and the other platforms
// each have a file of their own (system_io_win.cpp, system_io_other.cpp).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dralvo::cli {

// The arguments after the program's name, as UTF-8 (Windows hands them over as UTF-16).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The decimal separator of the user's settings, as UTF-8, as the window takes it: on Windows the
// user's regional settings; elsewhere the locale that LC_ALL, LC_NUMERIC or LANG names (the first
// one set), by CLDR's data whether or not the system has that locale's files; "." for none.
std::string UserDecimalSeparator();

// Readies the standard streams: bytes go through unchanged (no CR added on Windows) and a
// reader that goes away shows as IoProblem::BrokenPipe, never as a signal.
void PrepareStreams();

enum class IoProblem {
  None,
  NotFound,
  Directory,
  AccessDenied,
  Closed,
  BrokenPipe,
  NoSpace,
  Other
};

// A failure and the system's own code for it (shown where the problem is Other).
struct IoFailure {
  IoProblem problem = IoProblem::None;
  long code = 0;
};

// A file or standard input ("-"), open for reading.
struct Input {
  std::intptr_t handle = -1;
  bool standard = false;
};
IoFailure OpenInput(std::string_view path, Input& input);
// Reads what is there, at most `size` bytes; 0 at the end. A terminal gives a line at a time.
std::size_t ReadInput(Input& input, char* buffer, std::size_t size, IoFailure& failure);
void CloseInput(Input& input);

enum class Stream { Output, Error };
// Whether the stream is a terminal (a console on Windows), which gets every line at once.
bool IsTerminal(Stream stream);
// Writes UTF-8 text whole: as bytes to a pipe or a file; to a Windows console as UTF-16, so
// that Polish letters read right whatever its code page.
IoFailure WriteAll(Stream stream, std::string_view text);

}  // namespace dralvo::cli
