#pragma once
// The help window: program name and version, the keys of the main window, and two links to
// the maker. One instance lives for the whole run and is only shown and hidden. While it is
// shown the window that opened it is disabled; the close box, a typed key or a click on the
// free area hand control back (the signal closing, which start-up connects to enabling that
// window) and hide this one. The window knows nothing of the main window's class.
//
// This file holds the texts and wires the parts: where the window opens (help_placement.h),
// what closes it (help_closing.h), and the links, which open their targets and colour
// themselves (link_label.h).

#include <QPoint>
#include <QWidget>

#include "ui/help/help_placement.h"

namespace dralvo::ui {
class LinkLabel;
}

class Tpomocform : public QWidget {
  Q_OBJECT
 public:
  // A top-level tool window with no parent widget, so that disabling the main window leaves it
  // usable; its owner is set on the native window when it opens.
  Tpomocform();

  // Shows the window owned by `over`'s window (centred over it the first time, where it was
  // left afterwards), brings it to the front and gives it the focus. Disabling `over` is the
  // caller's next step.
  void Open(const QWidget& over);

 signals:
  // A closing path runs: the window disabled while this one shows is to be enabled now, while
  // this one is still shown.
  void closing();
  // The window has been hidden after closing: the window it was shown over may take the
  // activation back.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormClose();
  void FormKeyPress();
  void FormClick();
  void RxLabel1Click();
  void RxLabel3Click();
  void RxLabel1MouseEnter();
  void RxLabel1MouseLeave();
  void RxLabel3MouseEnter();
  void RxLabel3MouseLeave();

  // Each closing path: closing (the main window is enabled again), the hide, then closed.
  void HandBackAndHide();
  // The window's hint "zawsze na wierzchu", shown at globalPos for the control under it.
  void ShowHint(const QPoint& globalPos, QWidget* over);
  // The line's colour for the current palette.
  void ApplyLineColour();

  dralvo::ui::LinkLabel* RxLabel1 = nullptr;  // "mail: " and the contact address
  dralvo::ui::LinkLabel* RxLabel3 = nullptr;  // the product page without its scheme
  dralvo::ui::HelpPlacement placement_;
};

// The program-wide reference to the help window. Start-up sets it before the window's
// creation handler runs; it stays valid until the program ends.
extern Tpomocform* pomocform;
