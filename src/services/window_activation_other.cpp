/*
 * Leaves activation to Qt's own request, with no timestamp added.
 */
#include <QWidget>

#include "services/window_activation.h"

namespace dralvo::services {

void ActivateForUser(QWidget& window) {
  window.activateWindow();
}

}  // namespace dralvo::services
