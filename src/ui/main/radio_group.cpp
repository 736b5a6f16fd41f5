#include "ui/main/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace dralvo::ui {

TRadioGroup::TRadioGroup(const QStringList& items, QWidget* parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)) {
  setFocusPolicy(Qt::NoFocus);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items.at(i), this);
    group_->addButton(button, i);
  }
  item(0)->setChecked(true);
  KeepTabStopOnSelected();
  // Connected after the initial selection, and only the newly checked item reports: a click
  // on the selected item toggles nothing.
  connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (!checked) return;
    KeepTabStopOnSelected();
    emit itemIndexChanged(id);
  });
}

void TRadioGroup::KeepTabStopOnSelected() {
  // Tab and Shift+Tab enter the group on its selected item, whichever that is; the others
  // still take the focus from a click or the arrow keys.
  for (QAbstractButton* button : group_->buttons()) {
    button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

int TRadioGroup::itemIndex() const {
  return group_->checkedId();
}

void TRadioGroup::setItemIndex(int index) {
  if (QAbstractButton* button = group_->button(index)) button->setChecked(true);
}

QRadioButton* TRadioGroup::item(int index) const {
  return static_cast<QRadioButton*>(group_->button(index));
}

}  // namespace dralvo::ui
