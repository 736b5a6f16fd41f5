#include "ui/main/unit_list.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

#include "ui/accessible_factory.h"

namespace dralvo::ui {
namespace {

// Qt names a combo box on Linux by its current text, so a screen reader would hear
// "przelicz z" or "bar [bar]" where it should hear which list it is on. This interface keeps
// the accessible name as the name and gives the shown text as the value; its children are
// those of any combo box: the drop-down list's view and the edit part.
class UnitListAccessible : public QAccessibleWidget {
 public:
  explicit UnitListAccessible(UnitList* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return list()->currentText();
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return list()->lineEdit() ? 2 : 1; }

  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(list()->view());
    if (index == 1 && list()->lineEdit())
      return QAccessible::queryAccessibleInterface(list()->lineEdit());
    return nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (child->object() == list()->view()) return 0;
    if (list()->lineEdit() && child->object() == list()->lineEdit()) return 1;
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    QLineEdit* edit = list()->lineEdit();
    if (edit && edit->isVisible() &&
        QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
      return child(1);
    return nullptr;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

  void doAction(const QString& name) override {
    if (name != showMenuAction() && name != pressAction()) return;
    if (list()->view()->isVisible()) {
      list()->hidePopup();
    } else {
      list()->showPopup();
    }
  }

 private:
  UnitList* list() const { return static_cast<UnitList*>(widget()); }
};

QAccessibleInterface* UnitListAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(UnitList::staticMetaObject.className()) && object &&
      object->isWidgetType())
    return new UnitListAccessible(static_cast<UnitList*>(object));
  return nullptr;
}

}  // namespace

UnitList::UnitList(QWidget* parent) : QComboBox(parent) {
  InstallAccessibleFactory<UnitListAccessibleFactory>();
  // The shown text counts on its own, so typing never adds rows, and nothing completes it.
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setMaxVisibleItems(12);
}

}  // namespace dralvo::ui
