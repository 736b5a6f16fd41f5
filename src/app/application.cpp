#include "app/application.h"

#include "services/error_boundary.h"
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
}

}  // namespace dralvo::app
