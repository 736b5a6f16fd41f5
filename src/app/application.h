#pragma once
// The program's application object and its two windows: the one place that knows both.

#include <QApplication>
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

// The two windows, created in start-up's order: the main window (Form1 is set before its
// creation handler FormCreate runs), then the help window (pomocform), hidden; then connected
// (ConnectForms). Destroying it destroys both windows, the help window first, and clears both
// references.
class Forms {
 public:
  Forms();
  ~Forms();
  Forms(const Forms&) = delete;
  Forms& operator=(const Forms&) = delete;

  TForm1& main() const { return *main_; }
  Tpomocform& help() const { return *help_; }

 private:
  std::unique_ptr<TForm1> main_;
  std::unique_ptr<Tpomocform> help_;
};

// Connects two windows that know nothing of each other: the main window's help button shows
// the help window over it (and then disables itself); each closing path of the help window
// enables the main window, hides the help window and gives the main window the activation
// back, in that order.
void ConnectForms(TForm1& main, Tpomocform& help);

}  // namespace dralvo::app
