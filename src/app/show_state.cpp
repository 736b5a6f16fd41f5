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
    if (startup.wShowWindow == SW_SHOWMAXIMIZED) {
      window.showMaximized();
      return;
    }
    if (startup.wShowWindow == SW_SHOWMINNOACTIVE) {
      window.setAttribute(Qt::WA_ShowWithoutActivating);
      window.showMinimized();
      window.setAttribute(Qt::WA_ShowWithoutActivating, false);
      return;
    }
  }
#endif
  window.show();
}

}  // namespace dralvo::app
