#include "app/application.h"

#include <QWindow>

#include "services/error_boundary.h"
#include "services/window_activation.h"
#include "services/window_system.h"
#include "ui/help/help_window.h"
#include "ui/main/main_window.h"

namespace dralvo::app {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  services::Guarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

Forms::Forms() {
  try {
    main_ = std::make_unique<TForm1>();
    Form1 = main_.get();
    main_->FormCreate();
    help_ = std::make_unique<Tpomocform>();
    pomocform = help_.get();
    ConnectForms(*main_, *help_);
  } catch (...) {
    pomocform = nullptr;
    Form1 = nullptr;
    throw;
  }
}

Forms::~Forms() {
  pomocform = nullptr;
  Form1 = nullptr;
  help_.reset();
  main_.reset();
}

void ConnectForms(TForm1& main, Tpomocform& help) {
  main.SetHelpOpener([&main, &help] { help.Open(main); });
  QObject::connect(&help, &Tpomocform::closing, &main, [&main] { main.setEnabled(true); });
  QObject::connect(&help, &Tpomocform::closed, &main, [&main] {
    if (main.isVisible()) main.activateWindow();
  });
  // The help window is owned by the main window, and X11 window managers keep it above its
  // owner. Wayland compositors such as sway lift a clicked window over its own child, also an
  // XWayland one: on a Wayland session the help window takes the activation back (which lifts
  // it) when the disabled main window is activated, as an owned window of a disabled owner
  // does on Windows.
  if (services::IsWaylandSession()) {
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &help,
                     [&main, &help](QWindow* focus) {
                       if (focus == nullptr || focus != main.windowHandle()) return;
                       if (main.isEnabled() || !help.isVisible()) return;
                       services::ActivateForUser(help);
                     });
  }
}

}  // namespace dralvo::app
