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

#include "calculator/help_keys.h"
#include "calculator/keys.h"
#include "dralvo/version.h"
#include "ui/accessible_factory.h"
#include "ui/help/link_label.h"
#include "ui/help/link_opener.h"
#include "ui/help/link_targets.h"
#include "ui/pixel_font.h"
#include "ui/theme_colours.h"

using dralvo::ui::CentredOver;
using dralvo::ui::LinkLabel;
using dralvo::ui::PixelFont;

Tpomocform* pomocform = nullptr;

namespace {

const QColor kLinkColour(0x00, 0x00, 0x80);  // navy
const QString kHint = QStringLiteral("zawsze na wierzchu");

// A plain top-level widget is a "filler" to assistive technology; this one is a dialog.
QAccessibleInterface* HelpWindowAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("Tpomocform") && object && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
  return nullptr;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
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
  ApplyThemeColours();
  connect(RxLabel1, &LinkLabel::clicked, this, &Tpomocform::RxLabel1Click);
  connect(RxLabel3, &LinkLabel::clicked, this, &Tpomocform::RxLabel3Click);
  connect(RxLabel1, &LinkLabel::mouseEntered, this, &Tpomocform::RxLabel1MouseEnter);
  connect(RxLabel1, &LinkLabel::mouseLeft, this, &Tpomocform::RxLabel1MouseLeave);
  connect(RxLabel3, &LinkLabel::mouseEntered, this, &Tpomocform::RxLabel3MouseEnter);
  connect(RxLabel3, &LinkLabel::mouseLeft, this, &Tpomocform::RxLabel3MouseLeave);

  // The texts and the line swallow their clicks (only the free area closes); every control
  // shows the window's hint (eventFilter).
  for (QWidget* child : findChildren<QWidget*>()) {
    child->setFocusPolicy(Qt::NoFocus);
    child->installEventFilter(this);
  }
}

namespace dralvo::ui {

QPoint CentredOver(const QRect& main, const QSize& own) {
  // C++ integer division truncates toward zero, as the placement requires.
  const int left = main.x() + (main.width() - own.width()) / 2;
  const int top = main.y() + (main.height() - own.height()) / 2;
  return {left < 0 ? 0 : left, top < 0 ? 0 : top};
}

bool ClosesHelp(const QKeyEvent& event) {
  // The key named in the calculator's codes: of the keys that type nothing to it, only Tab and
  // Delete need a name; every other key goes by the text it typed.
  int key = dralvo::calculator::kNone;
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      key = dralvo::calculator::kTab;
      break;
    case Qt::Key_Delete:
      key = dralvo::calculator::kDelete;
      break;
    default:
      break;
  }
  return dralvo::calculator::KeyClosesHelp(key, event.text().toStdString(),
                                           event.modifiers().testFlag(Qt::AltModifier));
}

}  // namespace dralvo::ui

void Tpomocform::Open(const QWidget& over) {
  if (!placed_) {
    // The frame of a window that has never been shown is not known yet; both windows are
    // framed by the same window manager, so the other window's frame stands in for it.
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && over.windowHandle()) frame = over.windowHandle()->frameMargins();
    const QSize own = size().grownBy(frame);
    move(CentredOver(over.frameGeometry(), own));
    placed_ = true;
  }
  // Owned by the window it opens over (its transient parent; the widget itself keeps no
  // parent, so disabling that window leaves this one usable): the window manager or the
  // compositor places it as that window's child and keeps it above, so a click on the
  // disabled window cannot bury it. A window kept on top stays in front of this ordinary
  // one, so then it is no owner: an owner would lift this window into its own layer.
  // (Made native only after the move above, so the move reaches the window as the program's
  // own chosen position.)
  if (!windowHandle()) create();
  const bool ownerOnTop = over.window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  windowHandle()->setTransientParent(ownerOnTop ? nullptr : over.window()->windowHandle());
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
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    FormClick();
}

bool Tpomocform::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    ShowHint(static_cast<QHelpEvent*>(event)->globalPos(), this);
    return true;
  }
  return QWidget::event(event);
}

bool Tpomocform::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip:
      ShowHint(static_cast<QHelpEvent*>(event)->globalPos(), static_cast<QWidget*>(watched));
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      if (qobject_cast<LinkLabel*>(watched)) break;  // a link takes its clicks
      return true;
    default:
      break;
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
  if (RxLabel1->target().isValid()) dralvo::ui::OpenLink(RxLabel1->target());
}

void Tpomocform::RxLabel3Click() {
  if (RxLabel3->target().isValid()) dralvo::ui::OpenLink(RxLabel3->target());
}

void Tpomocform::RxLabel1MouseEnter() {
  SetTextColour(RxLabel1, HoverColour());
}
void Tpomocform::RxLabel1MouseLeave() {
  SetTextColour(RxLabel1, LinkColour());
}
void Tpomocform::RxLabel3MouseEnter() {
  SetTextColour(RxLabel3, HoverColour());
}
void Tpomocform::RxLabel3MouseLeave() {
  SetTextColour(RxLabel3, LinkColour());
}

// The links and the line are drawn on the window's own background. Under a light palette they
// keep their colours (navy, the tooltip text colour on hover, black); under a dark one each
// takes the nearest colour that reads on that background.
QColor Tpomocform::LinkColour() const {
  return dralvo::ui::ThemedColour(kLinkColour, palette().color(QPalette::Window), palette());
}

QColor Tpomocform::HoverColour() const {
  return dralvo::ui::ThemedColour(palette().color(QPalette::ToolTipText),
                                  palette().color(QPalette::Window), palette());
}

void Tpomocform::ApplyThemeColours() {
  auto* line = findChild<QFrame*>(QStringLiteral("Shape1"));
  QPalette lineColour = line->palette();
  lineColour.setColor(
      QPalette::Window,
      dralvo::ui::ThemedColour(Qt::black, palette().color(QPalette::Window), palette()));
  line->setPalette(lineColour);
  for (LinkLabel* label : {RxLabel1, RxLabel3})
    SetTextColour(label, label->hovered() ? HoverColour() : LinkColour());
}

void Tpomocform::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The desktop's palette (or the style, which brings its own) changed while running.
  if (event->type() == QEvent::PaletteChange) ApplyThemeColours();
}
