#pragma once
// The program's application object and its two windows: the one place that knows both.

#include <QApplication>
#include <QIcon>
#include <functional>
#include <memory>

class TForm1;
class Tpomocform;

namespace dralvo::app {

// The event delivery itself runs through the error boundary, so an exception from Qt's own
// code or from a handler without a boundary of its own is reported, not fatal.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// The two windows: the main window at once (Form1 is set before its creation handler FormCreate
// runs); the help window (pomocform) when it is first asked for, by the help button or by
// help(), and then connected to the main window (ConnectForms). It stays hidden until opened,
// so building it after the main window's first paint changes nothing a user sees, and the
// start does not wait for its texts, fonts and link rules. Destroying this destroys both
// windows, the help window first, and clears both references.
class Forms {
 public:
  Forms();
  ~Forms();
  Forms(const Forms&) = delete;
  Forms& operator=(const Forms&) = delete;

  TForm1& main() const { return *main_; }
  // The help window, built and connected on the first call.
  Tpomocform& help();

 private:
  std::unique_ptr<TForm1> main_;
  std::unique_ptr<Tpomocform> help_;
  std::function<void()> openHelp_;
};

// Connects two windows that know nothing of each other and returns what the main window's help
// button runs (TForm1::SetHelpOpener): show the help window over the main window (which then
// disables itself). Each closing path of the help window enables the main window, hides the
// help window and gives the main window the activation back, in that order.
std::function<void()> ConnectForms(TForm1& main, Tpomocform& help);

// Makes icon the application's window icon once window has drawn itself for the first time
// (at once if it is shown minimized): the icon is for the window manager's frame and the task
// bar, no part of the window's own first paint, and reading its renditions and handing them to
// the window system would delay it. Call it before the window is shown.
void SetWindowIconAfterFirstPaint(QWidget& window, QIcon icon);

}  // namespace dralvo::app
