#include <windows.h>
// (windows.h first: shellapi.h needs its types.)
#include <shellapi.h>

#include <vector>

#include "cli/system_io.h"

namespace dralvo::cli {
namespace {

std::string Utf8(const wchar_t* text, int length) {
  if (length <= 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  return out;
}

std::wstring Wide(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), size);
  return out;
}

IoFailure FailureOf(DWORD error) {
  const long code = static_cast<long>(error);
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
      return {IoProblem::NotFound, code};
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return {IoProblem::AccessDenied, code};
    case ERROR_INVALID_HANDLE:
      return {IoProblem::Closed, code};
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return {IoProblem::BrokenPipe, code};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return {IoProblem::NoSpace, code};
    default:
      return {IoProblem::Other, code};
  }
}

bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return Usable(handle) && GetConsoleMode(handle, &mode) != 0;
}

HANDLE HandleOf(Stream stream) {
  return GetStdHandle(stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

HANDLE HandleOf(const Input& input) {
  return reinterpret_cast<HANDLE>(input.handle);
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char**) {
  // The C runtime's argv is in the ANSI code page, which cannot hold every name: the UTF-16
  // command line can.
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> out;
  for (int i = 1; arguments != nullptr && i < count; ++i) {
    out.push_back(Utf8(arguments[i], static_cast<int>(wcslen(arguments[i]))));
  }
  LocalFree(arguments);
  return out;
}

std::string UserDecimalSeparator() {
  // The user's regional settings, their own separator included; a separator has at most three
  // characters.
  wchar_t buffer[8] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8);
  if (length > 1) return Utf8(buffer, length - 1);
  return ".";
}

// Every write goes through WriteFile or WriteConsoleW on the handles themselves: the C
// runtime's text mode, which would add CR, is never in the way, and a closed pipe is an error.
void PrepareStreams() {}

IoFailure OpenInput(std::string_view path, Input& input) {
  if (path == "-") {
    const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    input = {reinterpret_cast<std::intptr_t>(handle), true};
    if (!Usable(handle)) return {IoProblem::Closed, ERROR_INVALID_HANDLE};
    return {};
  }
  const std::wstring name = Wide(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {IoProblem::Directory, ERROR_DIRECTORY};
  }
  const HANDLE handle =
      CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return FailureOf(GetLastError());
  input = {reinterpret_cast<std::intptr_t>(handle), false};
  return {};
}

std::size_t ReadInput(Input& input, char* buffer, std::size_t size, IoFailure& failure) {
  const HANDLE handle = HandleOf(input);
  if (IsConsole(handle)) {
    // Typed text as UTF-16, whatever the console's code page; Ctrl+Z at the start of a line
    // ends the input. A character takes at most three bytes in UTF-8.
    std::vector<wchar_t> typed(size / 3);
    DWORD count = 0;
    if (ReadConsoleW(handle, typed.data(), static_cast<DWORD>(typed.size()), &count, nullptr) ==
        0) {
      failure = FailureOf(GetLastError());
      return 0;
    }
    if (count == 0 || typed[0] == L'\x1A') return 0;
    const std::string text = Utf8(typed.data(), static_cast<int>(count));
    text.copy(buffer, text.size());
    return text.size();
  }
  DWORD count = 0;
  if (ReadFile(handle, buffer, static_cast<DWORD>(size), &count, nullptr) == 0) {
    const DWORD error = GetLastError();
    if (error != ERROR_BROKEN_PIPE) failure = FailureOf(error);  // the writer is done: the end
    return 0;
  }
  return count;
}

void CloseInput(Input& input) {
  if (!input.standard && input.handle != -1) CloseHandle(HandleOf(input));
  input.handle = -1;
}

bool IsTerminal(Stream stream) {
  return IsConsole(HandleOf(stream));
}

IoFailure WriteAll(Stream stream, std::string_view text) {
  const HANDLE handle = HandleOf(stream);
  if (!Usable(handle)) return {IoProblem::Closed, ERROR_INVALID_HANDLE};
  if (IsConsole(handle)) {
    // A console shows UTF-16 right whatever its code page.
    const std::wstring wide = Wide(text);
    for (std::size_t at = 0; at < wide.size();) {
      DWORD written = 0;
      if (WriteConsoleW(handle, wide.data() + at, static_cast<DWORD>(wide.size() - at), &written,
                        nullptr) == 0) {
        return FailureOf(GetLastError());
      }
      at += written;
    }
    return {};
  }
  while (!text.empty()) {
    DWORD written = 0;
    if (WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) == 0) {
      return FailureOf(GetLastError());
    }
    text.remove_prefix(written);
  }
  return {};
}

}  // namespace dralvo::cli
