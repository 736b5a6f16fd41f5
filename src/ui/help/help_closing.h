#pragma once
// What closes the help window: its close request, a key that types a character (the
// calculator decides which), a left click on its free area. The rest of the window leaves it open:
// keys that type nothing, and clicks on its texts and its line, which take their clicks without
// acting on them (the links open their targets instead).

#include <QObject>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace dralvo::ui {

// Whether a key press closes the help window: the press as the calculator's KeyClosesHelp
// takes it (calculator/help_keys.h says which keys do).
bool ClosesHelp(const QKeyEvent& event);

// Whether a mouse release that reached the window itself (no control took it) is a click on
// its free area: the left button, released inside the window.
bool ClickOnFreeArea(const QMouseEvent& event, const QWidget& window);

// Installed on each control of the window: takes the mouse presses and releases of every
// control but the links, so that a click on a text or the line reaches neither the window
// (where it would close it) nor anything else.
class ClickShield : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace dralvo::ui
