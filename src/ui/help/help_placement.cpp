#include "ui/help/help_placement.h"

#include <QMargins>
#include <QWidget>
#include <QWindow>

namespace dralvo::ui {

QPoint CentredOver(const QRect& main, const QSize& own) {
  // C++ integer division truncates toward zero, as the placement requires.
  const int left = main.x() + (main.width() - own.width()) / 2;
  const int top = main.y() + (main.height() - own.height()) / 2;
  return {left < 0 ? 0 : left, top < 0 ? 0 : top};
}

void HelpPlacement::Place(QWidget& window, const QWidget& over) {
  if (!placed_) {
    // The frame of a window that has never been shown is not known yet; both windows are
    // framed by the same window manager, so the other window's frame stands in for it.
    QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && over.windowHandle()) frame = over.windowHandle()->frameMargins();
    window.move(CentredOver(over.frameGeometry(), window.size().grownBy(frame)));
    placed_ = true;
  }
}

void SetOwner(QWindow& window, const QWidget& over) {
  // Owned by the window it opens over (its transient parent; the widget itself keeps no
  // parent, so disabling that window leaves this one usable): the window manager or the
  // compositor places it as that window's child and keeps it above, so a click on the
  // disabled window cannot bury it. A window kept on top stays in front of this ordinary
  // one, so then it is no owner: an owner would lift this window into its own layer.
  const bool ownerOnTop = over.window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  window.setTransientParent(ownerOnTop ? nullptr : over.window()->windowHandle());
}

}  // namespace dralvo::ui
