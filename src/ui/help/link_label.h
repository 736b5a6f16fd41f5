#pragma once
// A label that behaves as a link: centred underlined text, the hand pointer, a click signal,
// enter and leave signals, the Link role with a press action for assistive technology, and
// its own target and colours. It is drawn navy (the tooltip text colour while the pointer is
// over it) on its window's background; under a dark palette each colour becomes the nearest
// one that reads on that background, again whenever the palette changes.

#include <QColor>
#include <QLabel>
#include <QUrl>

namespace dralvo::ui {

class LinkLabel : public QLabel {
  Q_OBJECT
 public:
  explicit LinkLabel(QWidget* parent = nullptr);

  // The address this link opens; an invalid QUrl when its setting was malformed.
  QUrl target() const { return target_; }
  void setTarget(const QUrl& target) { target_ = target; }
  // Whether the pointer is over the label (an enter has come and no leave since).
  bool hovered() const { return entered_; }

  // Hands the target to the link opener (link_opener.h); an invalid target opens nothing.
  void Open() const;
  // Draws the label in its hover colour while `hovered`, in its link colour otherwise.
  void ShowHover(bool hovered);

 signals:
  void clicked();       // a left click released over the label
  void mouseEntered();  // the pointer came in, while the label is enabled and the program active
  void mouseLeft();     // the pointer went out after an enter, while the label is enabled

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QColor LinkColour() const;
  QColor HoverColour() const;

  QUrl target_;
  bool entered_ = false;       // a leave counts only after an enter
  bool pressed_ = false;       // a left press began on the label
  bool shownHovered_ = false;  // the colour last asked for by ShowHover
};

}  // namespace dralvo::ui
