#pragma once
// The command: options and forms, one value or many, the program's messages and exit status.
// The rules (units by name, the conversion, the error texts) are the calculator's own.

#include <string>
#include <vector>

namespace dralvo::cli {

// Exit status: everything converted; some value failed; a usage error or an input that cannot
// be read; the output that cannot be written (closed, full). A reader of the pipe that goes
// away ends the program quietly with kBrokenPipe, the status a shell shows for SIGPIPE.
inline constexpr int kAllConverted = 0;
inline constexpr int kSomeFailed = 1;
inline constexpr int kUsage = 2;
inline constexpr int kOutputFailed = 3;
inline constexpr int kBrokenPipe = 141;

// Runs the command on its arguments (UTF-8, without the program's name).
int RunConvert(const std::vector<std::string>& arguments);

}  // namespace dralvo::cli
