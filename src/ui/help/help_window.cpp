#include "ui/help/help_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>
#include <QWindow>
#include <algorithm>

#include "dralvo/version.h"
#include "ui/accessible_factory.h"
#include "ui/help/help_closing.h"
#include "ui/help/link_label.h"
#include "ui/help/link_targets.h"
#include "ui/pixel_font.h"
#include "ui/theme_colours.h"

using dralvo::ui::LinkLabel;
using dralvo::ui::PixelFont;

Tpomocform* pomocform = nullptr;

namespace {

const QString kHint = QStringLiteral("zawsze na wierzchu");

// A plain top-level widget is a "filler" to assistive technology; this one is a dialog.
QAccessibleInterface* HelpWindowAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("Tpomocform") && object && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
  return nullptr;
}

}  // namespace

Tpomocform::Tpomocform()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
  dralvo::ui::InstallAccessibleFactory<HelpWindowAccessibleFactory>();
  setWindowTitle(QStringLiteral("Pomoc"));
  setAccessibleName(QStringLiteral("Pomoc"));
  setFixedSize(216, 202);
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
  setAttribute(Qt::WA_QuitOnClose, false);  // hiding it never ends the program

  struct Text {
    const char* name;
    QString text;
    QRect geometry;
    QFont font;
  };
  const QFont plain = font();
  const Text texts[] = {
      {"Label1",
       QStringLiteral("Dralvo Calc wersja " DRALVO_SHORT_VERSION),
       {0, 0, 190, 16},
       PixelFont(QStringLiteral("MS Sans Serif"), 13, true)},
      {"StaticText1",
       QStringLiteral("Obsługa"),
       {0, 40, 52, 17},
       PixelFont(QStringLiteral("MS Sans Serif"), 11, true)},
      {"StaticText2",
       QStringLiteral("BACKSPACE - kasowanie ostatniego znaku"),
       {8, 64, 211, 17},
       plain},
      {"StaticText3", QStringLiteral("ESC - skasowanie całej wartości"), {8, 80, 159, 17}, plain},
      {"StaticText4", QStringLiteral("ENTER - przeliczenie"), {8, 96, 105, 17}, plain},
      {"StaticText5",
       QStringLiteral("F1 .. F10 - zmiany trybów przeliczania"),
       {8, 112, 179, 17},
       plain},
      {"StaticText6", QStringLiteral("F11- ciśnienie"), {8, 128, 69, 17}, plain},
      {"StaticText7", QStringLiteral("F12 - Wydajność"), {8, 144, 84, 17}, plain},
  };
  for (const Text& t : texts) {
    auto* label = new QLabel(t.text, this);
    label->setObjectName(QLatin1String(t.name));
    // The texts size themselves to their text, so a stand-in font a little wider than the
    // original does not cut a text at its own edge; one that would run past the window's edge
    // is narrowed just enough to fit.
    QFont font = t.font;
    const int room = width() - t.geometry.x();
    const int advance = QFontMetrics(font).horizontalAdvance(t.text);
    if (advance > room) font.setStretch(std::max(80, 100 * room / advance));
    label->setFont(font);
    label->setGeometry(t.geometry.x(), t.geometry.y(),
                       std::max(t.geometry.width(), label->sizeHint().width()),
                       t.geometry.height());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(t.text);
  }

  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("Shape1"));
  line->setGeometry(0, 175, 216, 1);
  line->setAutoFillBackground(true);
  line->setAccessibleName(QStringLiteral("Linia oddzielająca"));

  QFont link = PixelFont(QStringLiteral("Tahoma"), 11);
  link.setUnderline(true);
  const QString mail = dralvo::ui::ContactMailSetting();
  const QString web = dralvo::ui::ProductUrlSetting();

  RxLabel1 = new LinkLabel(this);
  RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
  RxLabel1->setText(QStringLiteral("mail: ") + mail);
  RxLabel1->setTarget(dralvo::ui::MailTarget(mail));
  RxLabel1->setAccessibleName(QStringLiteral("Napisz do producenta: ") + mail);
  RxLabel1->setGeometry(0, 176, 216, 13);

  RxLabel3 = new LinkLabel(this);
  RxLabel3->setObjectName(QStringLiteral("RxLabel3"));
  RxLabel3->setText(dralvo::ui::WebCaption(web));
  RxLabel3->setTarget(dralvo::ui::WebTarget(web));
  RxLabel3->setAccessibleName(QStringLiteral("Strona produktu: ") + dralvo::ui::WebCaption(web));
  RxLabel3->setGeometry(0, 189, 216, 13);

  for (LinkLabel* label : {RxLabel1, RxLabel3}) label->setFont(link);
  ApplyLineColour();
  connect(RxLabel1, &LinkLabel::clicked, this, &Tpomocform::RxLabel1Click);
  connect(RxLabel3, &LinkLabel::clicked, this, &Tpomocform::RxLabel3Click);
  connect(RxLabel1, &LinkLabel::mouseEntered, this, &Tpomocform::RxLabel1MouseEnter);
  connect(RxLabel1, &LinkLabel::mouseLeft, this, &Tpomocform::RxLabel1MouseLeave);
  connect(RxLabel3, &LinkLabel::mouseEntered, this, &Tpomocform::RxLabel3MouseEnter);
  connect(RxLabel3, &LinkLabel::mouseLeft, this, &Tpomocform::RxLabel3MouseLeave);

  // The texts and the line swallow their clicks (only the free area closes); every control
  // shows the window's hint (eventFilter).
  auto* shield = new dralvo::ui::ClickShield(this);
  for (QWidget* child : findChildren<QWidget*>()) {
    child->setFocusPolicy(Qt::NoFocus);
    child->installEventFilter(shield);
    child->installEventFilter(this);
  }
}

void Tpomocform::Open(const QWidget& over) {
  placement_.Place(*this, over);
  if (!windowHandle()) create();
  dralvo::ui::SetOwner(*windowHandle(), over);
  show();
  raise();
  activateWindow();
}

void Tpomocform::HandBackAndHide() {
  emit closing();
  hide();
  emit closed();
}

void Tpomocform::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();  // hidden, never destroyed: the window does not delete itself on close
}

void Tpomocform::keyPressEvent(QKeyEvent* event) {
  if (dralvo::ui::ClosesHelp(*event)) {
    FormKeyPress();
  } else {
    QWidget::keyPressEvent(event);
  }
}

void Tpomocform::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

// Presses on the controls never get here (they take their clicks), so this is the free area.
void Tpomocform::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (dralvo::ui::ClickOnFreeArea(*event, *this)) FormClick();
}

bool Tpomocform::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    ShowHint(static_cast<QHelpEvent*>(event)->globalPos(), this);
    return true;
  }
  return QWidget::event(event);
}

bool Tpomocform::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    ShowHint(static_cast<QHelpEvent*>(event)->globalPos(), static_cast<QWidget*>(watched));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void Tpomocform::ShowHint(const QPoint& globalPos, QWidget* over) {
  // One hint wherever the pointer rests over the window. It is shown from here rather than
  // set as each control's tooltip, since assistive technology would read a tooltip as the
  // description of every text in the window.
  QToolTip::showText(globalPos, kHint, over);
}

void Tpomocform::FormClose() {
  HandBackAndHide();
}
void Tpomocform::FormKeyPress() {
  HandBackAndHide();
}
void Tpomocform::FormClick() {
  HandBackAndHide();
}

void Tpomocform::RxLabel1Click() {
  RxLabel1->Open();
}
void Tpomocform::RxLabel3Click() {
  RxLabel3->Open();
}

void Tpomocform::RxLabel1MouseEnter() {
  RxLabel1->ShowHover(true);
}
void Tpomocform::RxLabel1MouseLeave() {
  RxLabel1->ShowHover(false);
}
void Tpomocform::RxLabel3MouseEnter() {
  RxLabel3->ShowHover(true);
}
void Tpomocform::RxLabel3MouseLeave() {
  RxLabel3->ShowHover(false);
}

// The line is drawn on the window's own background: black under a light palette, under a dark
// one the nearest colour that reads on that background. (The links colour themselves.)
void Tpomocform::ApplyLineColour() {
  auto* line = findChild<QFrame*>(QStringLiteral("Shape1"));
  QPalette lineColour = line->palette();
  lineColour.setColor(
      QPalette::Window,
      dralvo::ui::ThemedColour(Qt::black, palette().color(QPalette::Window), palette()));
  line->setPalette(lineColour);
}

void Tpomocform::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The desktop's palette (or the style, which brings its own) changed while running.
  if (event->type() == QEvent::PaletteChange) ApplyLineColour();
}
