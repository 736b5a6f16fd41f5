// The program entry: --help and --version, or start-up in a fixed order and the event loop.
// Exits with 0 (1 when --help or --version cannot write its text, or no window system can be
// used).

#include <QIcon>
#include <memory>

#include "app/application.h"
#include "app/command_line.h"
#include "app/display_failure.h"
#include "app/platform_choice.h"
#include "app/qt_translation.h"
#include "app/show_state.h"
#include "dralvo/version.h"
#include "services/decimal_separator.h"
#include "services/error_boundary.h"
#include "services/error_report.h"
#include "services/images.h"
#include "ui/main/main_window.h"

int main(int argc, char** argv) {
  // --help and --version are answered before anything needs a display.
  if (const auto exitCode = dralvo::app::AnswerCommandLine(argc, argv)) return *exitCode;

  // The floating-point control word is left as the platform sets it: the engine detects
  // overflow itself, and trapping would fault inside the window libraries.
  // Native Wayland or XWayland on a Wayland session: see platform_choice.h.
  dralvo::app::PlatformChoice platform;
  // Where no window system can be used: one Polish line and status 1 (see display_failure.h).
  dralvo::app::DisplayFailureGuard displayFailure;
  dralvo::app::Application app(argc, argv);
  displayFailure.Release();
  platform.Release();
  dralvo::services::Guarded(dralvo::services::LoadDecimalSeparator);
  // Qt's own texts in Polish when first needed (see qt_translation.h); without the catalogue
  // they stay English and the program runs on.
  std::unique_ptr<dralvo::app::QtPolishOnDemand> qtPolish;
  dralvo::services::Guarded([&] { qtPolish = std::make_unique<dralvo::app::QtPolishOnDemand>(); });
  // The error box's buttons take Qt's texts when the box is built.
  dralvo::services::SetErrorReport([&qtPolish](const QString& boxText) {
    if (qtPolish) qtPolish->Install();
    dralvo::services::ShowErrorBox(boxText);
  });

  dralvo::services::LocaleChangeWatcher localeWatcher;
  std::unique_ptr<dralvo::app::Forms> forms;
  bool started = false;
  dralvo::services::Guarded([&] {
    // No display name is set: Qt would append it to the main window's caption.
    QApplication::setApplicationName(QStringLiteral("Dralvo Calc"));
    QApplication::setApplicationVersion(QStringLiteral(DRALVO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(DRALVO_APP_ID));

    app.installEventFilter(&localeWatcher);
    dralvo::services::WatchNativeSettingsChange();

    // The main window, its reference set before its creation handler runs; the help window
    // when first asked for (application.h), a top-level window of its own, so disabling the
    // main window leaves it usable.
    forms = std::make_unique<dralvo::app::Forms>();

    dralvo::app::SetWindowIconAfterFirstPaint(forms->main(), dralvo::WindowIcon(u"dralvo-calc"));
    dralvo::app::ShowAsLaunched(forms->main());
    started = true;
  });
  if (started) dralvo::services::Guarded([&] { QApplication::exec(); });

  forms.reset();  // the windows and both references end before the application object
  dralvo::services::SetErrorReport({});  // the report above refers to qtPolish
  return 0;
}
