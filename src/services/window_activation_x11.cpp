// X11 (also through XWayland): the activation request with the X server's present time; other
// platforms (native Wayland) take Qt's own request.

#include <QApplication>
#include <QWidget>

#include "services/window_activation.h"

// Last: Xlib defines macros (None, Bool, Status) that would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace dralvo::services {

namespace {

// The X server's time now: the time stamp of a property change on a window of a connection of
// this function's own (Qt reads every event of its own connection).
Time ServerTime(Display* own) {
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  const Window probe = XCreateWindow(own, DefaultRootWindow(own), -1, -1, 1, 1, 0, CopyFromParent,
                                     InputOnly, CopyFromParent, CWEventMask, &attributes);
  const Atom name = XInternAtom(own, "_DRALVO_TIME", False);
  XChangeProperty(own, probe, name, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent event{};
  XWindowEvent(own, probe, PropertyChangeMask, &event);
  XDestroyWindow(own, probe);
  return event.xproperty.time;
}

}  // namespace

void ActivateForUser(QWidget& window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* own = x11 != nullptr && x11->display() != nullptr
                     ? XOpenDisplay(XDisplayString(x11->display()))
                     : nullptr;
  if (own == nullptr) {
    window.activateWindow();
    return;
  }
  const QWidget* active = QApplication::activeWindow();
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = static_cast<Window>(window.winId());
  request.xclient.message_type = XInternAtom(own, "_NET_ACTIVE_WINDOW", False);
  request.xclient.format = 32;
  request.xclient.data.l[0] = 1;  // from an application
  request.xclient.data.l[1] = static_cast<long>(ServerTime(own));
  request.xclient.data.l[2] = active != nullptr ? static_cast<long>(active->winId()) : 0;
  XSendEvent(own, DefaultRootWindow(own), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &request);
  XCloseDisplay(own);  // sends the request
}

}  // namespace dralvo::services
