#pragma once
// A captionless frame of radio items side by side, one of them selected: the quantity selector.
// Only the selected item is a tab stop.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace dralvo::ui {

class TRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  // Builds the items in one row, item 0 selected; building fires no itemIndexChanged.
  TRadioGroup(const QStringList& items, QWidget* parent = nullptr);

  // The selected item's index (0 for the first item).
  int itemIndex() const;

  // Selects item index; fires itemIndexChanged only when the selection changes.
  // An index outside the items changes nothing.
  void setItemIndex(int index);

  // The radio button of item index (for focus, tab order and accessibility).
  QRadioButton* item(int index) const;

 signals:
  // The selection moved to index, by a click, the arrow keys or setItemIndex. A click on the
  // item already selected fires nothing.
  void itemIndexChanged(int index);

 private:
  void KeepTabStopOnSelected();

  QButtonGroup* group_;
};

}  // namespace dralvo::ui
