#include "ui/help/help_closing.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "ui/help/link_label.h"

namespace dralvo::ui {

bool KeyClosesHelp(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return false;
    default:
      break;
  }
  return !event.text().isEmpty() && !(event.modifiers() & Qt::AltModifier);
}

bool ClickOnFreeArea(const QMouseEvent& event, const QWidget& window) {
  return event.button() == Qt::LeftButton && window.rect().contains(event.position().toPoint());
}

bool ClickShield::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      return qobject_cast<LinkLabel*>(watched) == nullptr;  // a link takes its clicks
    default:
      return false;
  }
}

}  // namespace dralvo::ui
