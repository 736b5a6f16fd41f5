// Shows the calculator's two windows under the Fusion style with a light or a dark palette,
// for screenshots: `dralvo-palette-launcher light|dark|dark-default-tooltips`. The palette is
// the application's before any window is built, as a desktop's would be; the windows are the
// program's own, built as start-up builds them, with one result shown and the help window
// open beside the main window.

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>

#include "app/application.h"
#include "dark_palettes.h"
#include "services/decimal_separator.h"
#include "ui/help/help_window.h"
#include "ui/main/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString scheme = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("light");
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  if (scheme == QLatin1String("dark")) {
    QApplication::setPalette(DarkPalette());
  } else if (scheme == QLatin1String("dark-default-tooltips")) {
    QApplication::setPalette(DarkPaletteWithDefaultTooltips());
  } else if (scheme != QLatin1String("light")) {
    std::fprintf(stderr, "usage: %s light|dark|dark-default-tooltips\n", argv[0]);
    return 2;
  }
  dralvo::services::LoadDecimalSeparator();

  dralvo::app::Forms forms;
  TForm1& mainWindow = forms.main();
  mainWindow.move(40, 40);
  mainWindow.show();

  // 125 l/min -> m3/h: a result with a raised digit.
  mainWindow.opcja->setItemIndex(1);
  mainWindow.cmb_jfrom->setCurrentIndex(1);
  mainWindow.cmb_jto->setCurrentIndex(4);
  for (QPushButton* key : {mainWindow.btn1, mainWindow.btn2, mainWindow.btn5}) key->click();
  mainWindow.btnstart->click();

  // The help window beside the main window rather than over it, with the main window enabled.
  QTimer::singleShot(300, [&] {
    forms.help().Open(mainWindow);
    forms.help().move(mainWindow.frameGeometry().right() + 30, 40);
  });
  const int status = QApplication::exec();
  return status;
}
