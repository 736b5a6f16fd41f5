// Keys: the window-wide key preview, the key map's actions and the typed-character droppers.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "services/error_boundary.h"
#include "ui/main/key_map.h"
#include "ui/main/main_window.h"

using dralvo::services::Guarded;
namespace keys = dralvo::keys;

namespace {

// Selects a unit list's row as setting its item index does: a row already selected is left
// alone. (It shows its own label: an edit of the shown text leaves no row selected.)
void SelectRow(QComboBox* list, int row) {
  if (list->currentIndex() != row) list->setCurrentIndex(row);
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
    if (event.modifiers().testFlag(Qt::AltModifier)) return;  // no key acts while Alt is held
    const keys::KeyCommand command = keys::CommandOf(keys::VirtualKeyOf(event));
    switch (command.action) {
      case keys::KeyAction::Nothing:
        break;
      case keys::KeyAction::RemoveLast: {
        QString text = data->text();
        if (text.isEmpty()) break;
        // One character, even where it takes two UTF-16 units (pasted text).
        const bool pair = text.size() >= 2 && text.back().isLowSurrogate() &&
                          text.at(text.size() - 2).isHighSurrogate();
        text.chop(pair ? 2 : 1);
        data->setText(text);
        break;
      }
      case keys::KeyAction::Clear:
        data->setText(QString());
        break;
      case keys::KeyAction::Digit:
        digitKeys_.at(static_cast<std::size_t>(command.value))->click();
        break;
      case keys::KeyAction::Decimal:
        btnp->click();
        break;
      case keys::KeyAction::Compute:
        btnstart->click();
        break;
      case keys::KeyAction::Preset: {
        // The mode first (a change refills both lists), then both rows, then the compute.
        const keys::Preset preset = keys::PresetOf(command.value);
        opcja->setItemIndex(preset.mode);
        SelectRow(cmb_jfrom, preset.sourceRow);
        SelectRow(cmb_jto, preset.targetRow);
        btnstart->click();
        break;
      }
      case keys::KeyAction::Mode:
        opcja->setItemIndex(command.value);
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
