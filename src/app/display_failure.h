#pragma once
// The start where no display can be opened: no DISPLAY and no WAYLAND_DISPLAY (over ssh, from
// a service), or a display that refuses the connection. Qt ends the program there with a fatal
// English message that advises reinstalling, and an abort; this program says instead, in one
// Polish line on standard error, that no graphical display could be opened and how to start it,
// and exits with status 1.

#include <QByteArray>

namespace dralvo::app {

// The line written to standard error, newline included.
QByteArray NoDisplayLine();

// Held while the application object is made (which is when Qt's window system plugin opens the
// display): a fatal message of that time ends the program with NoDisplayLine() and status 1,
// without an abort. Qt's other messages of that time (the plugin's warnings about each display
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
