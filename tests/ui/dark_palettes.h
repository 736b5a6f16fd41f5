#pragma once
// Dark palettes as users set them up for the Fusion style, for the colour tests and the
// screenshots.

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>

// A dark scheme as users set one up for Fusion: light text on dark grey, light tooltips.
inline QPalette DarkPalette() {
  QPalette dark;
  const QColor grey(53, 53, 53);
  dark.setColor(QPalette::Window, grey);
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(35, 35, 35));
  dark.setColor(QPalette::AlternateBase, grey);
  dark.setColor(QPalette::ToolTipBase, QColor(25, 25, 25));
  dark.setColor(QPalette::ToolTipText, Qt::white);
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, grey);
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Light, QColor(80, 80, 80));
  dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
  dark.setColor(QPalette::Mid, QColor(40, 40, 40));
  dark.setColor(QPalette::Dark, QColor(30, 30, 30));
  dark.setColor(QPalette::Shadow, QColor(20, 20, 20));
  dark.setColor(QPalette::Link, QColor(42, 130, 218));
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::black);
  return dark;
}

// A darker one that leaves the tooltips as Qt has them (black on pale yellow): the tooltip text
// colour, which the links take on hover, is then unreadable on the window.
inline QPalette DarkPaletteWithDefaultTooltips() {
  QPalette dark = DarkPalette();
  const QPalette plain = QApplication::style()->standardPalette();
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  dark.setColor(QPalette::Button, QColor(30, 30, 30));
  dark.setColor(QPalette::ToolTipBase, plain.color(QPalette::ToolTipBase));
  dark.setColor(QPalette::ToolTipText, plain.color(QPalette::ToolTipText));
  return dark;
}
