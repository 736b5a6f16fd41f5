#include "app/application.h"

#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <utility>

#include "services/error_boundary.h"
#include "services/window_activation.h"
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
    // The help button builds the help window the first time, then opens it.
    main_->SetHelpOpener([this] {
      help();
      openHelp_();
    });
  } catch (...) {
    Form1 = nullptr;
    throw;
  }
}

Tpomocform& Forms::help() {
  if (!help_) {
    auto help = std::make_unique<Tpomocform>();
    openHelp_ = ConnectForms(*main_, *help);
    help_ = std::move(help);
    pomocform = help_.get();
  }
  return *help_;
}

Forms::~Forms() {
  pomocform = nullptr;
  Form1 = nullptr;
  help_.reset();
  main_.reset();
}

std::function<void()> ConnectForms(TForm1& main, Tpomocform& help) {
  // Disabling the main window takes the focus from its control (Qt moves no focus into a
  // disabled window), and enabling it gives none back: the control that had the focus when the
  // help opened (the entry, as a rule) takes it again when the help closes.
  auto focusBefore = std::make_shared<QPointer<QWidget>>();
  auto open = [&main, &help, focusBefore] {
    *focusBefore = main.focusWidget();
    help.Open(main);
  };
  QObject::connect(&help, &Tpomocform::closing, &main, [&main, focusBefore] {
    main.setEnabled(true);
    if (QWidget* control = focusBefore->data(); control != nullptr && control->isEnabled())
      control->setFocus();
    *focusBefore = nullptr;
  });
  QObject::connect(&help, &Tpomocform::closed, &main, [&main] {
    if (main.isVisible()) main.activateWindow();
  });
  // A click on the disabled main window while the help window shows makes the main window the
  // active one on most window systems: plain X11 window managers (openbox) activate what was
  // clicked, and Wayland compositors such as sway also lift it over its own child. Its keys
  // would then reach nothing, so the help window takes the activation back (which lifts it),
  // as an owned window of a disabled owner does on Windows.
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &help,
                   [&main, &help](QWindow* focus) {
                     if (focus == nullptr || focus != main.windowHandle()) return;
                     if (main.isEnabled() || !help.isVisible()) return;
                     services::ActivateForUser(help);
                   });
  return open;
}

namespace {

class IconAfterFirstPaint : public QObject {
 public:
  IconAfterFirstPaint(QWidget& window, QIcon icon) : QObject(&window), icon_(std::move(icon)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool minimized =
        event->type() == QEvent::Show && static_cast<QWidget*>(watched)->isMinimized();
    if (event->type() == QEvent::Paint || minimized) {
      watched->removeEventFilter(this);
      // After this paint has been delivered and flushed to the screen.
      QTimer::singleShot(0, this, [this] {
        QApplication::setWindowIcon(icon_);
        deleteLater();
      });
    }
    return false;
  }

 private:
  QIcon icon_;
};

}  // namespace

void SetWindowIconAfterFirstPaint(QWidget& window, QIcon icon) {
  new IconAfterFirstPaint(window, std::move(icon));
}

}  // namespace dralvo::app
