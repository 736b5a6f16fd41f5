#pragma once
// The longest text the entry field and the unit lists take, and the guard that keeps them so.

#include <QString>
#include <QtGlobal>

#include "calculator/entry.h"

class QLineEdit;

namespace dralvo::ui {

// The calculator's longest entry. A line this long is laid out in well under a millisecond, so a
// full field costs nothing while its caret blinks, and every key and compute is answered at once.
inline constexpr auto kLongestFieldText = static_cast<qsizetype>(calculator::kLongestEntry);

// Keeps field's text at most kLongestFieldText UTF-16 units long. An edit by the user that
// would make it longer (a paste from the keyboard or the context menu, a middle-click paste, a
// drop) is refused whole: the field keeps the text it had, and once the edit has ended the
// error report shows the calculator's RefusedPasteMessage(). Nothing is ever cut short. Text
// set from code is the caller's to keep within the limit.
void LimitFieldLength(QLineEdit* field);

}  // namespace dralvo::ui
