#include <windows.h>

#include <QWidget>

#include "app/show_state.h"

namespace dralvo::app {

void ShowAsLaunched(QWidget& window) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0) {
    switch (startup.wShowWindow) {
      case SW_SHOWMAXIMIZED:
        window.showMaximized();
        return;
      case SW_SHOWMINIMIZED:  // `start /min` under Wine; activates, as the request says
        window.showMinimized();
        return;
      case SW_SHOWMINNOACTIVE:  // a shortcut set to "Minimized", `start /min` in cmd
      case SW_MINIMIZE:
        window.setAttribute(Qt::WA_ShowWithoutActivating);
        window.showMinimized();
        window.setAttribute(Qt::WA_ShowWithoutActivating, false);
        return;
      default:
        break;
    }
  }
  window.show();
}

}  // namespace dralvo::app
