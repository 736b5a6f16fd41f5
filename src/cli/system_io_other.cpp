/*
 * Carries out the system calls behind the command line on POSIX platforms, turning errno values
 * into IoProblem kinds while keeping the raw code. An Input filled by OpenInput goes through
 * ReadInput until it returns 0, then to CloseInput. PrepareStreams has to run before the first
 * WriteAll for a vanished reader to come back as a failure.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "calculator/locale_separator.h"
#include "cli/system_io.h"

namespace dralvo::cli {
namespace {

IoFailure FailureOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return {IoProblem::NotFound, error};
    case EISDIR:
      return {IoProblem::Directory, error};
    case EACCES:
    case EPERM:
      return {IoProblem::AccessDenied, error};
    case EBADF:
      return {IoProblem::Closed, error};
    case EPIPE:
      return {IoProblem::BrokenPipe, error};
    case ENOSPC:
    case EDQUOT:
      return {IoProblem::NoSpace, error};
    default:
      return {IoProblem::Other, error};
  }
}

int FileOf(Stream stream) {
  return stream == Stream::Output ? STDOUT_FILENO : STDERR_FILENO;
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // With argc 0 both ends of the range are argv, so the result is empty.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string UserDecimalSeparator() {
  // Qt's rule for the window's locale: the first of LC_ALL, LC_NUMERIC and LANG that is set
  // names it, read by CLDR's data, so the C library's locale files are not needed.
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* name = std::getenv(variable);
    // A variable set to an empty string counts as unset: LC_ALL="" with LANG="pl_PL" goes on to
    // LANG.
    if (name != nullptr && *name != '\0') {
      return std::string(calculator::LocaleDecimalSeparator(name));
    }
  }
  return ".";
}

void PrepareStreams() {
  // Otherwise the signal's default action would end the process before write could return EPIPE.
  signal(SIGPIPE, SIG_IGN);
}

IoFailure OpenInput(std::string_view path, Input& input) {
  if (path == "-") {
    input = {STDIN_FILENO, true};
    if (fcntl(STDIN_FILENO, F_GETFD) == -1) return {IoProblem::Closed, EBADF};
  } else {
    // The copy supplies the terminating NUL that a string_view need not have.
    const int file = open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (file == -1) return FailureOf(errno);
    input = {file, false};
  }
  // Opening a directory read-only succeeds, so it is detected here, for redirected standard input
  // too; the descriptor stays in `input` for CloseInput.
  struct stat status {};
  if (fstat(static_cast<int>(input.handle), &status) == 0 && S_ISDIR(status.st_mode)) {
    return {IoProblem::Directory, EISDIR};
  }
  return {};
}

std::size_t ReadInput(Input& input, char* buffer, std::size_t size, IoFailure& failure) {
  for (;;) {
    const ssize_t count = read(static_cast<int>(input.handle), buffer, size);
    // At the end `failure` is left untouched, which tells it from an error.
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno == EINTR) continue;
    failure = FailureOf(errno);
    return 0;
  }
}

void CloseInput(Input& input) {
  if (!input.standard && input.handle >= 0) close(static_cast<int>(input.handle));
  input.handle = -1;
}

bool IsTerminal(Stream stream) {
  return isatty(FileOf(stream)) == 1;
}

IoFailure WriteAll(Stream stream, std::string_view text) {
  while (!text.empty()) {
    const ssize_t count = write(FileOf(stream), text.data(), text.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return FailureOf(errno);
    }
    // A write may be partial: if 4 of 10 bytes go out, the loop offers the other 6.
    text.remove_prefix(static_cast<std::size_t>(count));
  }
  return {};
}

}  // namespace dralvo::cli
