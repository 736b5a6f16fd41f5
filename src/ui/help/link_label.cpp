#include "ui/help/link_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QMouseEvent>

#include "ui/accessible_factory.h"
#include "ui/help/link_opener.h"
#include "ui/theme_colours.h"

namespace dralvo::ui {

namespace {

const QColor kLinkColour(0x00, 0x00, 0x80);  // navy

// Tells assistive technology that the label is a link and lets it be pressed like a click.
class LinkAccessible : public QAccessibleWidget {
 public:
  explicit LinkAccessible(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && widget()->isEnabled())
      emit static_cast<LinkLabel*>(widget())->clicked();
  }
};

QAccessibleInterface* LinkAccessibleFactory(const QString& className, QObject* object) {
  // Qt names the class with its namespace ("dralvo::ui::LinkLabel").
  if (className == QLatin1String(LinkLabel::staticMetaObject.className()) && object &&
      object->isWidgetType())
    return new LinkAccessible(static_cast<LinkLabel*>(object));
  return nullptr;
}

}  // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
  InstallAccessibleFactory<LinkAccessibleFactory>();
  setCursor(Qt::PointingHandCursor);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setTextFormat(Qt::PlainText);
  ShowHover(false);
}

void LinkLabel::Open() const {
  if (target_.isValid()) OpenLink(target_);
}

void LinkLabel::ShowHover(bool hovered) {
  shownHovered_ = hovered;
  // The text colour alone is the label's own; every other colour, the background it reads
  // against included, still comes from its window and follows a change of the desktop's.
  QPalette own;
  own.setColor(QPalette::WindowText, hovered ? HoverColour() : LinkColour());
  setPalette(own);  // no change, no event: Qt drops a palette equal to the label's own
}

// Read from the window's palette, the one the label is drawn over: the label's own holds the
// link's colour as its text colour.
QColor LinkLabel::LinkColour() const {
  const QPalette& under = parentWidget() ? parentWidget()->palette() : palette();
  return ThemedColour(kLinkColour, under.color(QPalette::Window), under);
}

QColor LinkLabel::HoverColour() const {
  const QPalette& under = parentWidget() ? parentWidget()->palette() : palette();
  return ThemedColour(under.color(QPalette::ToolTipText), under.color(QPalette::Window), under);
}

void LinkLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // The desktop's palette (or the style, which brings its own) changed while running.
  if (event->type() == QEvent::PaletteChange) ShowHover(shownHovered_);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  if (!isEnabled() || QGuiApplication::applicationState() != Qt::ApplicationActive) return;
  entered_ = true;
  emit mouseEntered();
}

void LinkLabel::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  if (!entered_ || !isEnabled()) return;
  entered_ = false;
  emit mouseLeft();
}

// The label takes its clicks so that they never reach the window behind it. A click is a left
// press and release over the label; the second press of a double click is no click, so a
// double click opens the target once.
void LinkLabel::mousePressEvent(QMouseEvent* event) {
  event->accept();
  pressed_ = event->button() == Qt::LeftButton;
}

void LinkLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  pressed_ = false;
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit clicked();
}

}  // namespace dralvo::ui
