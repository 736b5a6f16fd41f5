#include "ui/help/help_closing.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "calculator/help_keys.h"
#include "calculator/keys.h"
#include "ui/help/link_label.h"

namespace dralvo::ui {

bool ClosesHelp(const QKeyEvent& event) {
  // The key named in the calculator's codes: of the keys that type nothing to it, only Tab and
  // Delete need a name; every other key goes by the text it typed.
  int key = calculator::kNone;
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      key = calculator::kTab;
      break;
    case Qt::Key_Delete:
      key = calculator::kDelete;
      break;
    default:
      break;
  }
  return calculator::KeyClosesHelp(key, event.text().toStdString(),
                                   event.modifiers().testFlag(Qt::AltModifier));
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
