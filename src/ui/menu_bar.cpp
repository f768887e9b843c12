// The menu bar: every command of the window in menus, each item running what its button or key
// runs. Items whose key another part of the window already answers show it without taking it
// (the key stays with its owner, and Qt would find two owners ambiguous and run neither).
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include "commands/command_table.h"
#include "ui/Unit1.h"
#include "ui/algebra_keys.h"
#include "ui/commands_help.h"
#include "ui/derivation_panel.h"
#include "ui/main_window.h"

namespace {

// An item showing a key that is answered elsewhere: the key is written in the item's key
// column (after a tab), not made the item's shortcut, so that it has one owner. As a shortcut,
// even of the menu alone, Qt matched it as well while the bar kept the keyboard after F10 or
// Alt and Esc, found the key ambiguous and ran nothing.
QAction* ShownKey(QAction* action, const QKeySequence& key) {
  action->setText(action->text() + '\t' + key.toString(QKeySequence::NativeText));
  return action;
}

}  // namespace

void MainWindow::BuildMenus() {
  menuBar()->addMenu(FileMenu());
  menuBar()->addMenu(EditMenu());
  QMenu* view = menuBar()->addMenu("&Вид");
  QAction* exact = ShownKey(view->addAction("&Точные значения", form_, &TForm1::ToggleExactView),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
  exact->setCheckable(true);
  connect(view, &QMenu::aboutToShow, this,
          [this, exact] { exact->setChecked(form_->ShowsExactView()); });
  ShownKey(view->addAction("&Ход решения", form_, &TForm1::ToggleDerivationPanel),
           QKeySequence(Qt::Key_F3));
  view->addSeparator();
  ShownKey(view->addAction("&Шире ячейки", form_, [this] { form_->StepCellWidth(1); }),
           QKeySequence(Qt::CTRL | Qt::Key_Plus));
  ShownKey(view->addAction("&Уже ячейки", form_, [this] { form_->StepCellWidth(-1); }),
           QKeySequence(Qt::CTRL | Qt::Key_Minus));
  ShownKey(view->addAction("&Обычная ширина ячеек", form_, &TForm1::ResetCellWidth),
           QKeySequence(Qt::CTRL | Qt::Key_0));
  menuBar()->addMenu(MatrixMenu());
  menuBar()->addMenu(HelpMenu());
  // F10 opens the first menu, as on other desktops; Alt and a title's letter open its menu.
  connect(new QShortcut(Qt::Key_F10, this), &QShortcut::activated, this,
          [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
  // The items that own their keys own them in "Ход решения" too, where a click may have
  // moved the keyboard (Ctrl+O, Ctrl+S, Ctrl+Shift+L, ...).
  for (QAction* title : menuBar()->actions())
    for (QAction* item : title->menu()->actions())
      if (!item->shortcut().isEmpty() && item->shortcutContext() == Qt::WindowShortcut)
        form_->derivationPanel().addAction(item);
}

QMenu* MainWindow::FileMenu() {
  auto* menu = new QMenu("&Файл", this);
  menu->addAction("&Открыть…", QKeySequence::Open, this, &MainWindow::OpenWithDialog);
  menu->addAction("Сохранить &данные…", QKeySequence(Qt::CTRL | Qt::Key_S), this,
                  [this] { SaveWithDialog(false); });
  menu->addAction("Сохранить &результат…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                  [this] { SaveWithDialog(true); });
  fractions_ = menu->addAction("Сохранять точные значения &дробями");
  fractions_->setCheckable(true);
  menu->addSeparator();
  menu->addAction("Сохранить &ход решения…", this, &MainWindow::SaveDerivationWithDialog);
  menu->addAction("&Печать…", QKeySequence::Print, this, &MainWindow::PrintDerivation);
  menu->addSeparator();
  recent_ = menu->addMenu("&Недавние файлы");
  connect(recent_, &QMenu::aboutToShow, this, &MainWindow::ShowRecentFiles);
  menu->addSeparator();
  menu->addAction("В&ыход", QKeySequence(Qt::CTRL | Qt::Key_Q), form_->CommandButton("BitBtn1"),
                  &QPushButton::click);
  return menu;
}

QMenu* MainWindow::EditMenu() {
  auto* menu = new QMenu("&Правка", this);
  StepRunner& runner = form_->runner();
  QAction* undo =
      ShownKey(menu->addAction("&Отменить", &runner, &StepRunner::Undo), QKeySequence::Undo);
  QAction* redo = ShownKey(menu->addAction("&Повторить", &runner, &StepRunner::Redo),
                           QKeySequence(Qt::CTRL | Qt::Key_Y));
  connect(menu, &QMenu::aboutToShow, this, [&runner, undo, redo] {
    undo->setEnabled(runner.History().CanUndo());
    redo->setEnabled(runner.History().CanRedo());
  });
  menu->addSeparator();
  ShownKey(menu->addAction("&Копировать", form_,
                           [this] { form_->CopyFromChosenGrid(CopyKind::kTexts); }),
           QKeySequence::Copy);
  ShownKey(menu->addAction("Копировать &точные значения", form_,
                           [this] { form_->CopyFromChosenGrid(CopyKind::kExact); }),
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  menu->addAction("Копировать как &LaTeX", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), form_,
                  [this] { form_->CopyFromChosenGrid(CopyKind::kLatex); });
  ShownKey(menu->addAction("&Вставить", form_, &TForm1::PasteIntoDataGrid), QKeySequence::Paste);
  menu->addAction("Вставить как &матрицу", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), form_,
                  &TForm1::PasteAsMatrix);
  menu->addSeparator();
  ShownKey(menu->addAction("Выделить в&сё", form_, &TForm1::SelectAllInChosenGrid),
           QKeySequence::SelectAll);
  return menu;
}

QMenu* MainWindow::MatrixMenu() {
  auto* menu = new QMenu("&Матрица", this);
  // The button commands, each a click on its button, then those of any order.
  bool buttons = true;
  for (const linearium::CommandDescription& row : linearium::Commands()) {
    const QString text = QString::fromUtf8(row.menu_text);
    if (row.button != nullptr) {
      menu->addAction(text, form_->CommandButton(row.button), &QPushButton::click);
      continue;
    }
    if (buttons) menu->addSeparator();
    buttons = false;
    const linearium::AlgebraCommand command = *row.algebra;
    ShownKey(menu->addAction(text, this, [this, command] { form_->algebraKeys().Start(command); }),
             QKeySequence(QString::fromUtf8(row.key), QKeySequence::PortableText));
  }
  return menu;
}

QMenu* MainWindow::HelpMenu() {
  auto* menu = new QMenu("Сп&равка", this);
  // Alt+С belongs to the help button's caption.
  ShownKey(menu->addAction("&Справка", form_->CommandButton("BitBtn2"), &QPushButton::click),
           QKeySequence(QString("Alt+С")));
  menu->addAction("&Команды и клавиши", this, [this] {
    auto* help = findChild<CommandsHelp*>(CommandsHelp::kName);
    if (help == nullptr) help = new CommandsHelp(this);
    help->show();
    help->raise();
  });
  menu->addAction("&О программе", this, &MainWindow::ShowAbout);
  return menu;
}
