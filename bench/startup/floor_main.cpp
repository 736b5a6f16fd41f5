// The floor for the start-up and footprint benchmark: a plain Qt Widgets program that shows a
// window of the calculator's shape (the same kinds of controls at the same places, with the
// same texts) and nothing else: no engine, no handlers, no images, no second window, the
// default font. Whatever the calculator costs above this is its own doing.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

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

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Dralvo Floor"));
  window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::CustomizeWindowHint);
  window.setFixedSize(278, 267);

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

  const char* captions[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ",", "LICZ", "0"};
  for (int key = 0; key < 12; ++key) {
    auto* button = new QPushButton(QString::fromLatin1(captions[key]), &window);
    button->setGeometry(142 + 48 * (key % 3), 112 + 40 * (key / 3), 41, 33);
    button->setFocusPolicy(Qt::NoFocus);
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

  auto* toolbar = new QWidget(&window);
  toolbar->setGeometry(207, 5, 73, 27);
  for (int tool = 0; tool < 3; ++tool) {
    auto* button = new QToolButton(toolbar);
    button->setGeometry(23 * tool, 2, 23, 22);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
  }

  // The focus on the selector, as in the calculator: no caret blinks while idle.
  pressure->setFocus();
  window.show();
  return QApplication::exec();
}
