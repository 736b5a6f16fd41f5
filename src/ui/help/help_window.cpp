#include "help/help_window.h"

Tpomocform::Tpomocform(QWidget* parent) : QWidget(parent) { setWindowTitle(QStringLiteral("Pomoc")); }

void Tpomocform::Open() {
  show();
  raise();
  activateWindow();
}
