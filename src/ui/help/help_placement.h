#pragma once
// Where the help window opens and which window keeps it above: centred over the window it
// opens over the first time, where the user left it every time after; owned by that window.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;
class QWindow;

namespace dralvo::ui {

// The top-left corner that centres a window of outer size `own` over the outer rectangle
// `main`: each half-difference is truncated toward zero and a negative coordinate becomes 0.
//   main (100, 100, 284 × 294), own 222 × 221 -> (131, 136)
//   main (10, 20, 284 × 135),   own 222 × 221 -> (41, 0)
QPoint CentredOver(const QRect& main, const QSize& own);

// The placement of one window that is shown and hidden many times over another.
class HelpPlacement {
 public:
  // Runs before each show of `window` over `over`, before `window` is made native (so that
  // the move reaches it as the program's own chosen position): the first time it moves the
  // window to the centre of `over`'s outer rectangle, later never.
  void Place(QWidget& window, const QWidget& over);

 private:
  bool placed_ = false;  // the first show has centred the window
};

// Makes `over`'s window the owner of the native window `window` (its transient parent), unless
// that window is kept on top.
void SetOwner(QWindow& window, const QWidget& over);

}  // namespace dralvo::ui
