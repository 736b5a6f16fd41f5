// Test tool: changes the Windows user's decimal separator the way the regional settings do,
// then broadcasts WM_SETTINGCHANGE ("intl") to every top-level window.
//   set_decimal_separator.exe ,      -> the user's separator becomes ','
//   set_decimal_separator.exe        -> prints the user's separator as it stands
// Exit code 0 on success, 1 when a call fails.

#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc > 1) {
    if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, argv[1])) {
      std::fprintf(stderr, "SetLocaleInfoW failed: %lu\n", GetLastError());
      return 1;
    }
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                        SMTO_ABORTIFHUNG, 5000, &answer);
  }
  wchar_t buffer[8] = {};
  if (!GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8)) {
    std::fprintf(stderr, "GetLocaleInfoW failed: %lu\n", GetLastError());
    return 1;
  }
  std::printf("%ls\n", buffer);
  return 0;
}
