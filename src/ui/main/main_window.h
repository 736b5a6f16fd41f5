#pragma once
// The main window. (Skeleton: the window is being built.)

#include <QWidget>

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
};
