#pragma once
// Handing the focus to a window in answer to the user's own action (a click on another window
// of the program).

class QWidget;

namespace dralvo::services {

// Activates the window, as the user's action that has just happened asks. Under X11 the window
// manager weighs an activation request by its timestamp against the user's last action, and
// Qt's own request carries the time of the last event the program itself received: a click on
// the window manager's title bar of another of its windows is newer, and mutter then only marks
// the window as wanting attention. There the request carries the X server's present time.
void ActivateForUser(QWidget& window);

}  // namespace dralvo::services
