#pragma once
// The main window: quantity selector, the two unit lists, the entry field, the one-line result
// display, the keypad, the shortcuts legend and the toolbar. The window keeps no state besides
// its controls: the mode is opcja's item index, the units are the lists' indices and texts.
// Every handler runs its body through the error boundary, so it never throws.

#include <QIcon>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "calculator/form.h"
#include "calculator/keys.h"
#include "dralvo/convert_entry.h"
#include "services/window_system.h"
#include "ui/main/radio_group.h"
#include "ui/main/result_display.h"

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  // Builds the window and its controls (lists still empty); the caller runs FormCreate next.
  explicit TForm1(QWidget* parent = nullptr);

  // The client area: the window's size at start and whenever it is expanded.
  static constexpr int kClientWidth = 278;
  static constexpr int kClientHeight = 267;

  // Controls; each one's objectName is its member name.
  dralvo::ui::TRadioGroup* opcja;  // "Ciśnienie" (0, pressure) and "Wydajność" (1, flow)
  QWidget* ToolBar1;
  QToolButton* ToolButton1;  // checkable: stay on top
  QToolButton* ToolButton2;  // collapse / expand; property "imageIndex" 1 = expanded, 3 = collapsed
  QToolButton* ToolButton3;  // help
  QComboBox* cmb_jfrom;
  QComboBox* cmb_jto;
  QLineEdit* data;
  dralvo::ui::ResultDisplay* info;  // the one-line result display
  QGroupBox* GroupBox1;
  QLabel* Label1;
  QPushButton *btn0, *btn1, *btn2, *btn3, *btn4, *btn5, *btn6, *btn7, *btn8, *btn9;
  QPushButton* btnp;
  QPushButton* btnstart;
  // The toolbar's images: 0 stay on top, 1 closed folder, 2 help, 3 open folder.
  std::array<QIcon, 4> Ikonki;

  // Creation handler: fills both lists for the selector's item (pressure at start).
  void FormCreate();
  // Refills both lists for opcja's item index and shows "przelicz z" / "przelicz na" with no
  // row selected. Entry text, result line and clipboard stay.
  void opcjaClick();
  // The user changed a unit list's shown text (a paste, Delete, a drop): the list's row becomes
  // the one whose label the text is, or none, so that a compute uses the unit the list shows.
  void cmb_jfromChange();
  void cmb_jtoChange();
  // Compute: converts the entry text between the chosen units and shows the prompt or result.
  void btnstartClick();

  // Keypad: digits append; 0 only to a non-empty entry; the decimal separator in force (","
  // under a Polish locale, "." under an English one) only when the entry holds none yet; the
  // entry grows no longer than the calculator's longest entry.
  void btn0Click();
  void btn1Click();
  void btn2Click();
  void btn3Click();
  void btn4Click();
  void btn5Click();
  void btn6Click();
  void btn7Click();
  void btn8Click();
  void btn9Click();
  void btnpClick();
  // Gives btnp the decimal separator in force as its caption (and spoken name). Runs when the
  // window is built and whenever the separator is loaded again (a settings change).
  void ShowDecimalSeparator();

  // Key preview: sees every key pressed in this window before the focused control does, and
  // never consumes it.
  void FormKeyDown(const QKeyEvent& event);
  // Typed characters in these controls; a character set to QChar() is dropped.
  void dataKeyPress(QChar& key);
  void cmb_jfromKeyPress(QChar& key);
  void cmb_jtoKeyPress(QChar& key);
  void infoKeyPress(QChar& key);

  // Toolbar: stay on top from ToolButton1's checked state; collapse / expand; open help.
  void ToolButton1Click();
  void ToolButton2Click();
  void ToolButton3Click();
  // Where no window can be kept above the others (a native Wayland window): the stay-on-top
  // button says so in its tooltip and description, and where the desktop's window menu offers
  // the option (KDE Plasma, GNOME), that it is there. It takes no down state that would change
  // nothing, and stays enabled so that its tooltip shows.
  void ShowStayOnTopUnavailable(dralvo::services::Desktop desktop);

  // Shows the help window over this one. Start-up hands it over; without one the help button
  // does nothing, since no help window would ever enable this window again.
  using HelpOpener = std::function<void()>;
  void SetHelpOpener(HelpOpener open);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildSelectorAndLists();
  void BuildDisplay();
  void BuildKeypad();
  void BuildLegend();
  void BuildToolBar();
  void SetTabOrderAndNames();
  // The keys' caption colour for the current palette: navy, or readable under a dark one.
  void ApplyThemeColours();
  void InstallKeyPreview();
  bool PreviewKey(QObject* watched, QKeyEvent* event);

  // The controls as a form, and one command of the calculator on them: what the command changed
  // is written back, the line shown, the error reported.
  dralvo::calculator::Form ReadForm() const;
  void Run(dralvo::calculator::Command command);
  static void SelectShownRow(QComboBox* list);
  // The list's tooltip names the conditions of its chosen flow unit; none for other rows.
  void ShowUnitNote(QComboBox* list);
  // Shows a compute's line; `focusEntry` (a raised digit) gives the entry field the focus.
  void ShowOutcome(const dralvo::ConversionOutcome& outcome, bool focusEntry);
  // The focused control carries line as its accessible description, announced to assistive
  // technology; no other control keeps an earlier line.
  void AnnounceLine(const QString& line);
  void ForgetLineBesides(const QWidget* keeper);

  std::array<QPushButton*, 10> digitKeys_{};  // btn0 … btn9 by their digit
  HelpOpener openHelp_;
};

// The program-wide reference to the main window. Start-up sets it before the window's
// creation handler runs; it stays valid until the program ends.
extern TForm1* Form1;
