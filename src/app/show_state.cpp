#include "app/show_state.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace dralvo::app {

void ShowAsLaunched(QWidget& window) {
#ifdef Q_OS_WIN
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
#endif
  window.show();
}

}  // namespace dralvo::app
