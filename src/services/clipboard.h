#pragma once
// The program's one way to put text on the clipboard.

#include <QString>
#include <functional>

namespace dralvo::services {

// Puts text alone on the regular clipboard (not the X11 selection). Throws
// dralvo::Exception("Cannot open clipboard") when the clipboard does not take it.
void SetClipboardText(const QString& text);

// The writer that SetClipboardText calls. The default writes through QGuiApplication.
using ClipboardWriter = std::function<void(const QString& text)>;

// Replaces the writer (tests record, or fail on purpose); an empty function restores the
// default. Gives the writer that was in force.
ClipboardWriter SetClipboardWriter(ClipboardWriter writer);

}  // namespace dralvo::services
