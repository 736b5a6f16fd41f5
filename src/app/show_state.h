#pragma once
// The main window's first show, the way the program's launcher asked for it.

class QWidget;

namespace dralvo::app {

// Shows window maximized when the launcher asked for a maximized start, minimized when it asked
// for a minimized one (without taking the focus when the request says so, as a Windows
// shortcut set to "Minimized" does), and normally otherwise. Launchers other than Windows' pass no
// such request: a plain show.
void ShowAsLaunched(QWidget& window);

}  // namespace dralvo::app
