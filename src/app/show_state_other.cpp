#include <QWidget>

#include "app/show_state.h"

namespace dralvo::app {

// Launchers here pass the program no show request of their own: a plain show.
void ShowAsLaunched(QWidget& window) {
  window.show();
}

}  // namespace dralvo::app
