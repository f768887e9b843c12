#pragma once

#include <QWidget>

class QTextBrowser;

// Справка → "Команды и клавиши": a window of its own listing what the calculator's own help
// text does not: the commands of any order and their keys, "Ход решения", files, fractions,
// pastes, undo, the cells' width, the menus. The help text and its panel stay as they are.
class CommandsHelp : public QWidget {
  Q_OBJECT
 public:
  static constexpr char kName[] = "CommandsHelp";
  explicit CommandsHelp(QWidget* parent);
  QString Text() const;  // the plain text shown
  // Its texts in the current language.
  void SayAgain();

 private:
  QTextBrowser* text_;
};
