// Keys: the window-wide key preview, the key map's actions and the typed-character droppers.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "calculator/keys.h"
#include "services/error_boundary.h"
#include "ui/main/key_map.h"
#include "ui/main/main_window.h"

using dralvo::services::Guarded;
namespace keys = dralvo::keys;
namespace calculator = dralvo::calculator;

namespace {

// A key as a focused list or selector names it.
calculator::ListKey ListKeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Up:
      return calculator::ListKey::Up;
    case Qt::Key_Down:
      return calculator::ListKey::Down;
    case Qt::Key_Left:
      return calculator::ListKey::Left;
    case Qt::Key_Right:
      return calculator::ListKey::Right;
    case Qt::Key_PageUp:
      return calculator::ListKey::PageUp;
    case Qt::Key_PageDown:
      return calculator::ListKey::PageDown;
    case Qt::Key_Home:
      return calculator::ListKey::Home;
    case Qt::Key_End:
      return calculator::ListKey::End;
    case Qt::Key_Space:
      return calculator::ListKey::Space;
    default:
      return calculator::ListKey::Other;
  }
}

}  // namespace

void TForm1::InstallKeyPreview() {
  // On the application, so the window sees a key before whichever control has the focus.
  qApp->installEventFilter(this);
  // Input methods and compose sequences would deliver text past the key events, and so past
  // the droppers.
  for (QWidget* control : {static_cast<QWidget*>(data), static_cast<QWidget*>(cmb_jfrom),
                           static_cast<QWidget*>(cmb_jto), static_cast<QWidget*>(info)}) {
    control->setAttribute(Qt::WA_InputMethodEnabled, false);
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    return PreviewKey(watched, static_cast<QKeyEvent*>(event));
  }
  return QWidget::eventFilter(watched, event);
}

bool TForm1::PreviewKey(QObject* watched, QKeyEvent* event) {
  // A key the focused control leaves alone travels on to its parents; the application's
  // filter sees each of those deliveries. Only the first one, to the focused control (or to
  // the window itself when nothing has the focus), is the key press. Keys in an open
  // drop-down list go to that list's own popup window and are not previewed.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this) return false;
  QWidget* first = focusWidget() != nullptr ? focusWidget() : this;
  if (widget != first) return false;

  FormKeyDown(*event);
  // F1 … F12 belong to the window: a focused unit list must not also open its drop-down on F4,
  // which would then swallow the keys that follow.
  if (calculator::IsWindowKey(keys::VirtualKeyFromQt(event->key(), {}),
                              event->modifiers().testFlag(Qt::AltModifier))) {
    return true;
  }

  // The quantity selector's items leave the arrows alone: only a click or Space chooses.
  if (opcja->isAncestorOf(widget) && calculator::SelectorIgnoresKey(ListKeyOf(*event))) {
    return true;
  }

  QChar key = keys::TypedCharacterOf(*event);
  if (key.isNull()) return false;  // keys that type nothing act on the control as usual
  if (widget == data) {
    dataKeyPress(key);
  } else if (widget == cmb_jfrom) {
    cmb_jfromKeyPress(key);
  } else if (widget == cmb_jto) {
    cmb_jtoKeyPress(key);
  } else if (widget == info) {
    infoKeyPress(key);
  }
  return key.isNull();  // a dropped character never reaches the control
}

void TForm1::FormKeyDown(const QKeyEvent& event) {
  Guarded([&] {
    const calculator::Command command = calculator::CommandOfKey(
        keys::VirtualKeyOf(event), event.modifiers().testFlag(Qt::AltModifier));
    // The keypad's keys are clicked, so that a key runs exactly the handler a click runs.
    switch (command.action) {
      case calculator::Action::Digit:
        digitKeys_.at(static_cast<std::size_t>(command.value))->click();
        break;
      case calculator::Action::Decimal:
        btnp->click();
        break;
      case calculator::Action::Compute:
        btnstart->click();
        break;
      default:
        Run(command);
        break;
    }
  });
}

// The four controls that could take typed text drop every typed character; the key map above
// has already acted on the key.
void TForm1::dataKeyPress(QChar& key) {
  key = QChar();
}
void TForm1::cmb_jfromKeyPress(QChar& key) {
  key = QChar();
}
void TForm1::cmb_jtoKeyPress(QChar& key) {
  key = QChar();
}
void TForm1::infoKeyPress(QChar& key) {
  key = QChar();
}
