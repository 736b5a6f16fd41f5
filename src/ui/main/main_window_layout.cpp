// The main window's controls: kinds, places, sizes, fonts, colours, texts and tab order.
// Places and sizes are pixels of a 96-dpi screen; Qt scales them on denser screens. Where a
// named font is missing (MS Sans Serif, Tahoma, Verdana and Arial on Linux) a sans-serif of
// similar width stands in, so the legend and the captions fit their places.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "dralvo/version.h"
#include "services/decimal_separator.h"
#include "ui/accessible_factory.h"
#include "ui/main/field_length.h"
#include "ui/main/main_window.h"
#include "ui/main/unit_list.h"
#include "ui/pixel_font.h"
#include "ui/theme_colours.h"

using dralvo::ui::PixelFont;

namespace {

// A plain top-level widget is a "filler" to assistive technology; this one is the
// application's window, a frame.
QAccessibleInterface* MainWindowAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("TForm1") && object && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  dralvo::ui::InstallAccessibleFactory<MainWindowAccessibleFactory>();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Dralvo Calc " DRALVO_SHORT_VERSION));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);
  setFixedSize(kClientWidth, kClientHeight);
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));

  BuildSelectorAndLists();
  BuildDisplay();
  BuildKeypad();
  BuildLegend();
  BuildToolBar();
  SetTabOrderAndNames();
  InstallKeyPreview();
  ApplyThemeColours();

  // Centred on the desktop, never above or left of it.
  if (const QScreen* desktop = screen()) {
    const QRect area = desktop->geometry();
    move(area.left() + std::max(0, (area.width() - width()) / 2),
         area.top() + std::max(0, (area.height() - height()) / 2));
  }
}

void TForm1::BuildSelectorAndLists() {
  opcja =
      new dralvo::ui::TRadioGroup({QStringLiteral("Ciśnienie"), QStringLiteral("Wydajność")}, this);
  opcja->setGeometry(0, 0, 201, 30);
  opcja->item(0)->setGeometry(8, 7, 92, 17);
  opcja->item(1)->setGeometry(104, 7, 92, 17);
  connect(opcja, &dralvo::ui::TRadioGroup::itemIndexChanged, this, &TForm1::opcjaClick);

  cmb_jfrom = new dralvo::ui::UnitList(this);
  cmb_jfrom->setGeometry(0, 34, 136, 21);
  cmb_jto = new dralvo::ui::UnitList(this);
  cmb_jto->setGeometry(143, 34, 136, 21);
  dralvo::ui::LimitFieldLength(cmb_jfrom->lineEdit());
  dralvo::ui::LimitFieldLength(cmb_jto->lineEdit());
  connect(cmb_jfrom->lineEdit(), &QLineEdit::textEdited, this, &TForm1::cmb_jfromChange);
  connect(cmb_jto->lineEdit(), &QLineEdit::textEdited, this, &TForm1::cmb_jtoChange);
  connect(cmb_jfrom, &QComboBox::currentIndexChanged, this, [this] { ShowUnitNote(cmb_jfrom); });
  connect(cmb_jto, &QComboBox::currentIndexChanged, this, [this] { ShowUnitNote(cmb_jto); });

  data = new QLineEdit(this);
  data->setGeometry(0, 58, 278, 21);
  dralvo::ui::LimitFieldLength(data);
}

void TForm1::BuildDisplay() {
  info = new dralvo::ui::ResultDisplay(this);
  info->setGeometry(2, 82, 278, 25);
}

void TForm1::BuildKeypad() {
  // The grid, row by row: each key's member, name, caption, place and click handler.
  struct Key {
    QPushButton* TForm1::*button;
    const char* name;
    const char* caption;
    int left;
    int top;
    void (TForm1::*click)();
  };
  static constexpr Key kKeys[] = {
      {&TForm1::btn1, "btn1", "1", 142, 112, &TForm1::btn1Click},
      {&TForm1::btn2, "btn2", "2", 190, 112, &TForm1::btn2Click},
      {&TForm1::btn3, "btn3", "3", 238, 112, &TForm1::btn3Click},
      {&TForm1::btn4, "btn4", "4", 142, 152, &TForm1::btn4Click},
      {&TForm1::btn5, "btn5", "5", 190, 152, &TForm1::btn5Click},
      {&TForm1::btn6, "btn6", "6", 238, 152, &TForm1::btn6Click},
      {&TForm1::btn7, "btn7", "7", 142, 192, &TForm1::btn7Click},
      {&TForm1::btn8, "btn8", "8", 190, 192, &TForm1::btn8Click},
      {&TForm1::btn9, "btn9", "9", 238, 192, &TForm1::btn9Click},
      {&TForm1::btnp, "btnp", "", 142, 232, &TForm1::btnpClick},  // the separator in force
      {&TForm1::btnstart, "btnstart", "LICZ", 190, 232, &TForm1::btnstartClick},
      {&TForm1::btn0, "btn0", "0", 238, 232, &TForm1::btn0Click},
  };
  const QFont font = PixelFont(QStringLiteral("Arial"), 12, true);
  for (const Key& key : kKeys) {
    auto* button = new QPushButton(QString::fromUtf8(key.caption), this);
    button->setObjectName(QLatin1String(key.name));
    button->setGeometry(key.left, key.top, 41, 33);
    button->setFont(font);
    button->setFocusPolicy(Qt::NoFocus);  // clicking a key leaves the focus where it was
    button->setAutoDefault(false);
    this->*key.button = button;
    connect(button, &QPushButton::clicked, this, key.click);
  }
  digitKeys_ = {btn0, btn1, btn2, btn3, btn4, btn5, btn6, btn7, btn8, btn9};

  ShowDecimalSeparator();
  connect(&dralvo::services::SeparatorNotice(), &dralvo::services::DecimalSeparatorNotice::loaded,
          this, &TForm1::ShowDecimalSeparator);
}

void TForm1::ApplyThemeColours() {
  // Navy captions on the keys; under a dark palette the nearest blue that reads on the keys'
  // face. (The result display's white on dark blue reads under any palette.)
  // (This runs before the keys take a changed palette over from the window, so the window's
  // palette is the one to read.)
  QColor caption(0, 0, 128);
  if (dralvo::ui::IsDarkPalette(palette()))
    caption = dralvo::ui::ReadableOn(caption, dralvo::ui::KeyFace(btn5->size(), palette()),
                                     dralvo::ui::kThemedContrast);
  for (QPushButton* key :
       {btn0, btn1, btn2, btn3, btn4, btn5, btn6, btn7, btn8, btn9, btnp, btnstart}) {
    QPalette colours = key->palette();
    colours.setColor(QPalette::ButtonText, caption);
    key->setPalette(colours);
  }
}

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The desktop's palette (or the style, which brings its own) changed while running.
  if (event->type() == QEvent::PaletteChange) ApplyThemeColours();
}

void TForm1::BuildLegend() {
  GroupBox1 = new QGroupBox(QStringLiteral("Skróty"), this);
  GroupBox1->setGeometry(0, 112, 135, 153);
  GroupBox1->setFont(PixelFont(QStringLiteral("Verdana"), 11));
  GroupBox1->setFocusPolicy(Qt::NoFocus);

  Label1 = new QLabel(GroupBox1);
  Label1->setGeometry(8, 16, 108, 130);
  Label1->setFont(PixelFont(QStringLiteral("Tahoma"), 11));
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setText(
      QStringLiteral("F1 - [atm] -> [bar]\n"
                     "F2 - [bar] -> [atm]\n"
                     "F3 - [kPa] -> [bar]\n"
                     "F4 - [bar] -> [kPa]\n"
                     "F5 - [g/cm2] -> [bar]\n"
                     "F6 - [bar] -> [g/cm2]\n"
                     "F7 - [l/s] -> [l/min]\n"
                     "F8 - [l/min] -> [l/s]\n"
                     "F9 - [l/min] -> [m3/h]\n"
                     "F10 - [m3/h] -> [l/min]"));
}

void TForm1::SetTabOrderAndNames() {
  // The selector's checked item first, then info (which passes the focus to data), the unit
  // lists and data. Group box, toolbar and keypad take no focus.
  setTabOrder(opcja->item(0), opcja->item(1));
  setTabOrder(opcja->item(1), info);
  setTabOrder(info, cmb_jfrom);
  setTabOrder(cmb_jfrom, cmb_jto);
  setTabOrder(cmb_jto, data);
  // The focus given to info (by Tab, a click or the raising of a digit) arrives at data at
  // once. As a focus proxy rather than a hand-off from info's own focus-in, info never holds
  // the focus even for a moment, so assistive technology is never told that it does.
  info->setFocusProxy(data);
  opcja->item(0)->setFocus();

  opcja->setObjectName(QStringLiteral("opcja"));
  cmb_jfrom->setObjectName(QStringLiteral("cmb_jfrom"));
  cmb_jto->setObjectName(QStringLiteral("cmb_jto"));
  data->setObjectName(QStringLiteral("data"));
  info->setObjectName(QStringLiteral("info"));
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  Label1->setObjectName(QStringLiteral("Label1"));

  // Names as a user of a screen reader would say them.
  setAccessibleName(QStringLiteral("Dralvo Calc"));
  opcja->setAccessibleName(QStringLiteral("Wielkość"));
  opcja->item(0)->setAccessibleName(QStringLiteral("Ciśnienie"));
  opcja->item(1)->setAccessibleName(QStringLiteral("Wydajność"));
  cmb_jfrom->setAccessibleName(QStringLiteral("Jednostka początkowa"));
  cmb_jto->setAccessibleName(QStringLiteral("Jednostka końcowa"));
  data->setAccessibleName(QStringLiteral("Wartość"));
  info->setAccessibleName(QStringLiteral("Wynik"));
  GroupBox1->setAccessibleName(QStringLiteral("Skróty"));
  Label1->setAccessibleName(QStringLiteral("Skróty klawiszowe"));
  // Qt hands a label's text to assistive technology only as its name, and the name says
  // what the legend is; the lines themselves are its description.
  Label1->setAccessibleDescription(Label1->text());
  const std::array<const char*, 10> digitNames{"Zero", "Jeden", "Dwa",    "Trzy",  "Cztery",
                                               "Pięć", "Sześć", "Siedem", "Osiem", "Dziewięć"};
  for (std::size_t i = 0; i < digitKeys_.size(); ++i) {
    digitKeys_[i]->setAccessibleName(QString::fromUtf8(digitNames[i]));
  }
  btnstart->setAccessibleName(QStringLiteral("Licz"));
}
