#pragma once
// The help window: program name and version, the keys, and two links to the maker.
// (Placeholder: filled in by the work on the help window.)

#include <QWidget>

class Tpomocform : public QWidget {
  Q_OBJECT
 public:
  explicit Tpomocform(QWidget* parent = nullptr);

  // Shows the window (centred over the main window the first time, where it was left
  // afterwards), brings it to the front and gives it the focus.
  void Open();
};
