#include "ui/help/link_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QMouseEvent>

#include "ui/accessible_factory.h"

namespace dralvo::ui {

namespace {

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
