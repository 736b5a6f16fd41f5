#pragma once
// Installing a widget's accessibility interface factory with Qt, once per program.

#include <QAccessible>

namespace dralvo::ui {

// Installs Factory with Qt's accessibility the first time it is called for that factory, and
// does nothing afterwards, so that a widget's constructor can call it for every widget made.
//   InstallAccessibleFactory<LinkAccessibleFactory>();
template <QAccessible::InterfaceFactory Factory>
void InstallAccessibleFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

}  // namespace dralvo::ui
