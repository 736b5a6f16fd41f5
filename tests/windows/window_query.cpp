// Test tool: what Windows itself holds about the program's windows under Wine, for the
// end-to-end harness, which otherwise sees only X11 windows and the window manager.
//   window_query.exe active        -> the X11 window of the foreground (active) window
//   window_query.exe client <xid>  -> "x y": where the client area of the window whose X11
//                                     window is <xid> starts within its frame
// Ids are decimal, as xdotool writes them. Prints nothing when there is no such window.
//
// Why: Wine 8 does not ask the window manager to activate a window that the program
// activates, so the window manager's active window can differ from the one that gets the
// keys; and a window the window manager does not decorate (a tool window) carries the frame
// Windows draws inside its X11 window, so its client area does not start at the X11 window's
// corner.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>

namespace {

std::uintptr_t XWindowOf(HWND window) {
  // Wine's X11 driver keeps the top-level X11 window of each window in this property.
  return reinterpret_cast<std::uintptr_t>(GetPropW(window, L"__wine_x11_whole_window"));
}

struct Search {
  std::uintptr_t x_window;
  HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  if (XWindowOf(window) != search->x_window) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wcscmp(argv[1], L"active") == 0) {
    HWND window = GetForegroundWindow();
    const std::uintptr_t x_window = window ? XWindowOf(window) : 0;
    if (x_window != 0) std::printf("%llu\n", static_cast<unsigned long long>(x_window));
    return 0;
  }
  if (argc == 3 && std::wcscmp(argv[1], L"client") == 0) {
    Search search{static_cast<std::uintptr_t>(std::wcstoull(argv[2], nullptr, 10)), nullptr};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    POINT origin{0, 0};
    RECT frame{};
    if (search.found != nullptr && ClientToScreen(search.found, &origin) &&
        GetWindowRect(search.found, &frame))
      std::printf("%ld %ld\n", origin.x - frame.left, origin.y - frame.top);
    return 0;
  }
  std::fprintf(stderr, "usage: window_query active | window_query client <x11-window>\n");
  return 2;
}
