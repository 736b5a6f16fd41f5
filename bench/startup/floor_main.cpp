// The floor for the start-up and footprint benchmark: a plain Qt Widgets program that shows a
// window of the calculator's shape and nothing else: the same kinds of controls at the same
// places, with the same texts, fonts and toolbar images, and a hidden second window with the
// help window's texts, but no engine, no handlers, no error report, no locale, no key map.
// Whatever the calculator costs above this is its own doing.
//
// With --bare it leaves out the fonts, the images and the second window: the floor of a
// window with the calculator's controls alone, to show what those cost.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <cstring>
#include <memory>

#include "dralvo/version.h"
#include "services/images.h"
#include "ui/pixel_font.h"

using dralvo::ui::PixelFont;

namespace {

QComboBox* UnitList(QWidget* parent, int left, const QString& shown) {
  auto* list = new QComboBox(parent);
  list->setGeometry(left, 34, 136, 21);
  list->setEditable(true);
  for (int row = 1; row <= 14; ++row) list->addItem(QStringLiteral("jednostka %1").arg(row));
  list->setCurrentIndex(-1);
  list->setEditText(shown);
  return list;
}

// The help window's texts at their places, hidden, as the calculator creates it at start-up.
std::unique_ptr<QWidget> SecondWindow() {
  auto window = std::make_unique<QWidget>(nullptr, Qt::Tool);
  window->setWindowTitle(QStringLiteral("Pomoc"));
  window->setFixedSize(216, 202);
  window->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
  const struct {
    const char* text;
    int top;
    int pixels;
    bool bold;
  } texts[] = {{"Dralvo Calc wersja " DRALVO_SHORT_VERSION, 0, 13, true},
               {"Obsługa", 40, 11, true},
               {"BACKSPACE - kasowanie ostatniego znaku", 64, 11, false},
               {"ESC - skasowanie całej wartości", 80, 11, false},
               {"ENTER - przeliczenie", 96, 11, false},
               {"F1 .. F10 - zmiany trybów przeliczania", 112, 11, false},
               {"F11- ciśnienie", 128, 11, false},
               {"F12 - Wydajność", 144, 11, false}};
  for (const auto& t : texts) {
    auto* label = new QLabel(QString::fromUtf8(t.text), window.get());
    label->setFont(PixelFont(QStringLiteral("MS Sans Serif"), t.pixels, t.bold));
    label->setGeometry(t.top == 0 || t.top == 40 ? 0 : 8, t.top, label->sizeHint().width(), 17);
  }
  QFont link = PixelFont(QStringLiteral("Tahoma"), 11);
  link.setUnderline(true);
  for (int row = 0; row < 2; ++row) {
    auto* label = new QLabel(row == 0 ? QStringLiteral("mail: kontakt@dralvo.example")
                                      : QStringLiteral("www.dralvo.example/dralvo-calc"),
                             window.get());
    label->setFont(link);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, 176 + 13 * row, 216, 13);
  }
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  const bool bare = argc > 1 && std::strcmp(argv[1], "--bare") == 0;
  QApplication app(argc, argv);
  if (!bare) QApplication::setWindowIcon(dralvo::ImageIcon(u"dralvo-calc"));

  QWidget window;
  window.setWindowTitle(QStringLiteral("Dralvo Floor"));
  window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::CustomizeWindowHint);
  window.setFixedSize(278, 267);
  if (!bare) window.setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));

  auto* selector = new QGroupBox(&window);
  selector->setGeometry(0, 0, 201, 30);
  auto* pressure = new QRadioButton(QStringLiteral("Ciśnienie"), selector);
  pressure->setGeometry(8, 7, 92, 17);
  pressure->setChecked(true);
  (new QRadioButton(QStringLiteral("Wydajność"), selector))->setGeometry(104, 7, 92, 17);

  UnitList(&window, 0, QStringLiteral("przelicz z"));
  UnitList(&window, 143, QStringLiteral("przelicz na"));
  (new QLineEdit(&window))->setGeometry(0, 58, 278, 21);
  auto* display = new QTextEdit(&window);
  display->setGeometry(2, 82, 278, 25);
  display->setReadOnly(true);
  display->setFrameShape(QFrame::NoFrame);
  if (!bare) display->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 13));

  const char* captions[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ",", "LICZ", "0"};
  for (int key = 0; key < 12; ++key) {
    auto* button = new QPushButton(QString::fromLatin1(captions[key]), &window);
    button->setGeometry(142 + 48 * (key % 3), 112 + 40 * (key / 3), 41, 33);
    button->setFocusPolicy(Qt::NoFocus);
    if (!bare) button->setFont(PixelFont(QStringLiteral("Arial"), 12, true));
  }

  auto* legend = new QGroupBox(QStringLiteral("Skróty"), &window);
  legend->setGeometry(0, 112, 135, 153);
  auto* keys = new QLabel(QStringLiteral("F1 - [atm] -> [bar]\nF2 - [bar] -> [atm]\n"
                                         "F3 - [MPa] -> [bar]\nF4 - [bar] -> [MPa]\n"
                                         "F5 - [kg/m2] -> [bar]\nF6 - [bar] -> [kg/m2]\n"
                                         "F7 - [l/s] -> [l/min]\nF8 - [l/min] -> [l/s]\n"
                                         "F9 - [l/min] -> [m3/h]\nF10 - [m3/h] -> [l/min]"),
                          legend);
  keys->setGeometry(8, 16, 108, 130);
  if (!bare) {
    legend->setFont(PixelFont(QStringLiteral("Verdana"), 11));
    keys->setFont(PixelFont(QStringLiteral("Tahoma"), 11));
  }

  auto* toolbar = new QWidget(&window);
  toolbar->setGeometry(207, 5, 73, 27);
  const char16_t* images[] = {u"ontop", u"folder-closed", u"help"};
  for (int tool = 0; tool < 3; ++tool) {
    auto* button = new QToolButton(toolbar);
    button->setGeometry(23 * tool, 2, 23, 22);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    if (!bare) button->setIcon(dralvo::ImageIcon(images[tool]));
  }
  const std::unique_ptr<QWidget> second = bare ? nullptr : SecondWindow();

  // The focus on the selector, as in the calculator: no caret blinks while idle.
  pressure->setFocus();
  window.show();
  return QApplication::exec();
}
