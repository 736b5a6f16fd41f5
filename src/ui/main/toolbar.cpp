// The toolbar: stay on top, collapse / expand, help.

#include <QGuiApplication>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "services/error_boundary.h"
#include "services/images.h"
#include "services/window_system.h"
#include "ui/main/main_window.h"

using dralvo::services::Guarded;

namespace {

// Outer heights, title bar and frame included.
constexpr int kExpandedOuterHeight = 294;
constexpr int kCollapsedOuterHeight = 135;
// Collapsed, the result display (down to client row 107) stays whole and the keypad and the
// legend (from client row 112) are out of view, whatever frame the platform draws.
constexpr int kLowestCollapsedClientHeight = 108;
constexpr int kHighestCollapsedClientHeight = 111;

constexpr int kImageStayOnTop = 0;
constexpr int kImageCollapse = 1;
constexpr int kImageHelp = 2;
constexpr int kImageExpand = 3;
constexpr char kImageIndex[] = "imageIndex";

}  // namespace

void TForm1::BuildToolBar() {
  Ikonki = {dralvo::ImageIcon(u"ontop"), dralvo::ImageIcon(u"folder-closed"),
            dralvo::ImageIcon(u"help"), dralvo::ImageIcon(u"folder-open")};

  ToolBar1 = new QWidget(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setGeometry(207, 5, 73, 27);
  ToolBar1->setAccessibleName(QStringLiteral("Pasek narzędzi"));

  const auto button = [&](const char* name, int left, int image, const QString& hint,
                          const QString& spoken) {
    auto* tool = new QToolButton(ToolBar1);
    tool->setObjectName(QLatin1String(name));
    tool->setGeometry(left, 2, 23, 22);
    tool->setIconSize(QSize(16, 16));
    tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tool->setAutoRaise(true);
    tool->setFocusPolicy(Qt::NoFocus);
    tool->setIcon(Ikonki.at(static_cast<std::size_t>(image)));
    tool->setProperty(kImageIndex, image);
    tool->setToolTip(hint);
    tool->setAccessibleName(spoken);
    return tool;
  };
  ToolButton1 = button("ToolButton1", 0, kImageStayOnTop, QStringLiteral("zawsze na wierzchu"),
                       QStringLiteral("Zawsze na wierzchu"));
  ToolButton1->setCheckable(true);
  // The Wayland protocol has no request to keep a window above others.
  if (dralvo::services::IsWaylandPlatform()) {
    ShowStayOnTopUnavailable(dralvo::services::CurrentDesktop());
  }
  ToolButton2 = button("ToolButton2", 23, kImageCollapse, QStringLiteral("zwiń / rozwiń"),
                       QStringLiteral("Zwiń lub rozwiń"));
  ToolButton3 =
      button("ToolButton3", 46, kImageHelp, QStringLiteral("pomoc"), QStringLiteral("Pomoc"));

  connect(ToolButton1, &QToolButton::clicked, this, &TForm1::ToolButton1Click);
  connect(ToolButton2, &QToolButton::clicked, this, &TForm1::ToolButton2Click);
  connect(ToolButton3, &QToolButton::clicked, this, &TForm1::ToolButton3Click);
}

void TForm1::ShowStayOnTopUnavailable(dralvo::services::Desktop desktop) {
  const QString unavailable = QStringLiteral("zawsze na wierzchu: niedostępne w tej sesji Wayland");
  // KWin's and mutter's window menus offer the option themselves: the tooltip says where, on a
  // second line, with the key that opens the menu by default. KWin keeps it in a submenu.
  QString where;
  switch (desktop) {
    case dralvo::services::Desktop::kKdePlasma:
      where = QStringLiteral(
          "opcja jest w menu okna (Alt+F3): „Więcej działań” → „Zawsze na "
          "wierzchu”");
      break;
    case dralvo::services::Desktop::kGnome:
      where = QStringLiteral("opcja jest w menu okna (Alt+Spacja): „Zawsze na wierzchu”");
      break;
    case dralvo::services::Desktop::kOther:
      break;
  }
  const bool inWindowMenu = !where.isEmpty();
  ToolButton1->setChecked(false);
  ToolButton1->setCheckable(false);
  ToolButton1->setToolTip(inWindowMenu ? unavailable + u'\n' + where : unavailable);
  ToolButton1->setAccessibleDescription(inWindowMenu ? unavailable + QStringLiteral("; ") + where
                                                     : unavailable);
}

void TForm1::ToolButton1Click() {
  Guarded([&] {
    const bool onTop = ToolButton1->isChecked();
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (QWindow* native = windowHandle()) {
      // Changing the native window's flags keeps it shown and every control as it is;
      // QWidget::setWindowFlags would hide and re-create it.
      overrideWindowFlags(flags);
      native->setFlags(flags);
    } else {
      setWindowFlags(flags);
    }
  });
}

void TForm1::ToolButton2Click() {
  Guarded([&] {
    const int image = ToolButton2->property(kImageIndex).toInt() == kImageCollapse ? kImageExpand
                                                                                   : kImageCollapse;
    ToolButton2->setProperty(kImageIndex, image);
    ToolButton2->setIcon(Ikonki.at(static_cast<std::size_t>(image)));

    // Collapsed, the outer height is fixed, so the client height depends on the frame; where
    // the platform reports none (offscreen, or before the window manager has framed it) the
    // frame the heights were made for is assumed. Expanded always means the whole client
    // area, whatever the frame.
    int frame = frameGeometry().height() - height();
    if (frame <= 0) frame = kExpandedOuterHeight - kClientHeight;
    const int clientHeight = image == kImageCollapse ? kClientHeight
                                                     : std::clamp(kCollapsedOuterHeight - frame,
                                                                  kLowestCollapsedClientHeight,
                                                                  kHighestCollapsedClientHeight);
    setFixedSize(kClientWidth, clientHeight);
  });
}

void TForm1::ToolButton3Click() {
  Guarded([&] {
    if (!openHelp_) return;  // no help window to enable this one again: it stays enabled
    openHelp_();
    setEnabled(false);  // until the help window hands control back
  });
}

void TForm1::SetHelpOpener(HelpOpener open) {
  openHelp_ = std::move(open);
}
