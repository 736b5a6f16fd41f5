#include "app/application.h"

#include "services/error_boundary.h"

namespace dralvo::app {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  services::Guarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace dralvo::app
