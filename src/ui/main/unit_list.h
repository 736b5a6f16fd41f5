#pragma once
// A unit list: a drop-down list whose shown text counts on its own (it may be a prompt that is
// no row), which never gains rows from typing and completes nothing. To assistive technology it
// is a combo box named by its accessible name, whatever it shows; the shown text is its value.

#include <QComboBox>

namespace dralvo::ui {

class UnitList : public QComboBox {
  Q_OBJECT
 public:
  explicit UnitList(QWidget* parent = nullptr);
};

}  // namespace dralvo::ui
