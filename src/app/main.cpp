// The program entry: start-up in a fixed order, then the event loop. Always exits with 0.

#include <QIcon>
#include <memory>

#include "app/application.h"
#include "services/decimal_separator.h"
#include "services/error_boundary.h"
#include "ui/main/main_window.h"

int main(int argc, char** argv) {
  // The floating-point control word is left as the platform sets it: the engine detects
  // overflow itself, and trapping would fault inside the window libraries.
  dralvo::app::Application app(argc, argv);
  dralvo::services::Guarded(dralvo::services::LoadDecimalSeparator);

  dralvo::services::LocaleChangeWatcher localeWatcher;
  std::unique_ptr<dralvo::app::Forms> forms;
  bool started = false;
  dralvo::services::Guarded([&] {
    // No display name is set: Qt would append it to the main window's caption.
    QApplication::setApplicationName(QStringLiteral("Dralvo Calc"));
    QApplication::setApplicationVersion(QStringLiteral("2.0.9.2"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/dralvo-calc.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral(DRALVO_APP_ID));

    app.installEventFilter(&localeWatcher);
    dralvo::services::WatchNativeSettingsChange();

    // The main window, then the help window (hidden), each reference set before its window's
    // creation handler runs; the help window is a top-level window of its own, so disabling
    // the main window leaves it usable.
    forms = std::make_unique<dralvo::app::Forms>();

    // X11 offers no start-minimized or start-maximized request to honour: a plain show.
    forms->main().show();
    started = true;
  });
  if (started) dralvo::services::Guarded([&] { QApplication::exec(); });

  forms.reset();  // the windows and both references end before the application object
  return 0;
}
