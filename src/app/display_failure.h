#pragma once
// The start where no window system can be used. Qt ends the program there with a fatal English
// message that advises reinstalling, and an abort; this program says instead, in one Polish
// line on standard error, what went wrong, and exits with status 1. Two causes are told apart:
// - no display can be opened: no DISPLAY and no WAYLAND_DISPLAY (over ssh, from a service), or
//   a display that refuses the connection; the line says so and how to start the program;
// - no window system plugin that was asked for exists (QT_QPA_PLATFORM=x11, a slip for xcb):
//   the line names the missing plugins and those Qt has.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dralvo::app {

// The line written to standard error where no display can be opened, newline included.
QByteArray NoDisplayLine();

// The line written to standard error, newline included, from Qt's messages of a failed start:
// `before`, the messages that came before the fatal one, and `fatal`, which ends with Qt's
// list of the plugins it has. Where each plugin Qt tried was missing, the line names them and
// the plugins Qt has; where Qt found one (and it could not connect), it is NoDisplayLine().
//   ({"Could not find the Qt platform plugin \"x11\" in \"\""},
//    "...\n\nAvailable platform plugins are: xcb, wayland.\n")
//   -> "dralvo-calc: nie znaleziono wtyczki Qt „x11” do obsługi ekranu (QT_QPA_PLATFORM);
//       dostępne wtyczki: xcb, wayland\n"
QByteArray StartFailureLine(const QStringList& before, const QString& fatal);

// Held while the application object is made (which is when Qt's window system plugin opens the
// display): a fatal message of that time ends the program with StartFailureLine() and status
// 1, without an abort. Qt's other messages of that time (the plugin's warnings about each display
// it tried) are held back and passed on when the guard is released, so that a failed start
// writes the one line alone.
class DisplayFailureGuard {
 public:
  DisplayFailureGuard();
  ~DisplayFailureGuard();
  DisplayFailureGuard(const DisplayFailureGuard&) = delete;
  DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;

  // The application exists: restores the previous message handler and passes the held
  // messages on to it.
  void Release();

 private:
  bool installed_ = false;
};

}  // namespace dralvo::app
