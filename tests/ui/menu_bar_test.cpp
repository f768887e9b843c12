// The menu bar and files: the bar above an unchanged client area, each item running what its
// button or key runs, undo and redo enabling, the exact view in step with its key, copies,
// opening, saving, refusals that change nothing, recent files, dropping, and the keyboard.
#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "commands/command_table.h"
#include "form_fixture.h"
#include "ui/Unit1.h"
#include "ui/algebra_keys.h"
#include "ui/commands_help.h"
#include "ui/derivation_panel.h"
#include "ui/language.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "workspace/convert.h"

class MenuBarTest : public QObject {
  Q_OBJECT

  ModalWatchdog watchdog;
  std::unique_ptr<MainWindow> window;
  QStringList messages;
  QTemporaryDir dir;

  linearium::Workspace& ws() { return window->form().workspace(); }
  QMenu* menu(const QString& title) {
    for (QAction* action : window->menuBar()->actions())
      if (action->text().remove('&') == title) return action->menu();
    qFatal("no menu %s", qPrintable(title));
  }
  QAction* item(const QString& menu_title, const QString& text) {
    for (QAction* action : menu(menu_title)->actions())
      if (action->text().remove('&').section('\t', 0, 0) == text) return action;
    qFatal("no item %s", qPrintable(text));
  }
  // Opens a menu as a user does, which brings its items up to date, and closes it again.
  void show(const QString& menu_title) {
    QMenu* shown = menu(menu_title);
    emit shown->aboutToShow();
  }
  QStringList data() { return GridRows(ws().StringGrid1); }
  void setData(const QStringList& rows) {
    ws().SpinEdit1.SetText(std::to_string(rows.size()));
    ws().SpinEdit2.SetText(std::to_string(rows[0].split(' ').size()));
    for (int r = 0; r < rows.size(); ++r) {
      const QStringList cells = rows[r].split(' ');
      for (int c = 0; c < cells.size(); ++c)
        ws().StringGrid1.SetCells(c, r, cells[c].toStdString());
    }
    window->form().Refresh();
  }
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }
  QByteArray read(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() {
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                  "/recent.ini");
    linearium::SetDecimalSeparator('.');
    window = std::make_unique<MainWindow>();
    messages.clear();
    window->setMessagePresenter(
        [this](const QString& title, const QString& text) { messages << title + "|" + text; });
    window->form().setErrorPresenter(
        [this](const QString& title, const QString& text) { messages << title + "|" + text; });
    window->form().algebraKeys().SetExponentAsker([] { return std::optional<long>(3); });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());
  }
  void cleanup() {
    window.reset();
    watchdog.Check();
  }

  // Every control of the form lies where it lies in a form of its own, and the form's client
  // area, at the layout's size, begins right under the bar.
  void theBarSitsAboveAnUnchangedClientArea() {
    TForm1 alone;
    alone.show();
    const int bar = window->menuBar()->height();
    QVERIFY(bar > 0);
    QCOMPARE(window->form().geometry(), QRect(0, bar, 585, 401));
    QCOMPARE(window->size(), QSize(585, 401 + bar));
    int compared = 0;
    for (QWidget* control : alone.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (control->objectName().isEmpty()) continue;
      QWidget* twin = window->form().findChild<QWidget*>(control->objectName());
      QVERIFY2(twin != nullptr, qPrintable(control->objectName()));
      QCOMPARE(twin->geometry(), control->geometry());
      ++compared;
    }
    QCOMPARE(compared, 27);
    // And it paints the same, pixel for pixel, each the active window when it paints.
    QApplication::setActiveWindow(&alone);
    const QImage painted_alone = alone.grab().toImage();
    QApplication::setActiveWindow(window.get());
    QCOMPARE(window->form().grab().toImage(), painted_alone);
  }

  // A matrix item is a click on its button: the same handler, texts and two-step protocol.
  void eachMatrixItemClicksItsButton() {
    const QList<QAction*> items = menu("Матрица")->actions();
    int buttons = 0;
    for (QAction* action : items) {
      if (action->isSeparator()) break;
      std::vector<std::unique_ptr<QSignalSpy>> spies;
      for (QPushButton* button : window->form().findChildren<QPushButton*>())
        spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
      action->trigger();
      int clicks = 0;
      for (const auto& spy : spies) clicks += static_cast<int>(spy->count());
      QVERIFY2(clicks == 1, qPrintable(action->text()));
      ++buttons;
    }
    QCOMPARE(buttons, 14);
    cleanup();  // the clicks left two-step operations waiting
    init();
    setData({"1 2", "3 4"});
    item("Матрица", "Сумма")->trigger();
    QCOMPARE(ws().PendingOperation, std::string("+"));
    setData({"1 2", "3 4"});  // the second operand
    item("Матрица", "Сумма")->trigger();
    QCOMPARE(std::string(ws().StringGrid2.Cells(0, 0)), std::string("2"));
    setData({"1 2", "3 4"});
    item("Матрица", "Ранг матрицы")->trigger();
    QCOMPARE(ws().Memo1.text, std::string("Ранг матрицы: 2"));
    item("Матрица", "Определитель любого порядка")->trigger();
    QCOMPARE(std::string(ws().StringGrid2.Cells(0, 0)), std::string("-2"));
  }

  void undoAndRedoAreEnabledWhenTheyCanRun() {
    show("Правка");
    QVERIFY(!item("Правка", "Отменить")->isEnabled());
    QVERIFY(!item("Правка", "Повторить")->isEnabled());
    setData({"1 2", "3 4"});
    item("Матрица", "Определитель")->trigger();
    show("Правка");
    QVERIFY(item("Правка", "Отменить")->isEnabled());
    QVERIFY(!item("Правка", "Повторить")->isEnabled());
    item("Правка", "Отменить")->trigger();
    QCOMPARE(std::string(ws().StringGrid2.Cells(0, 0)), std::string(""));
    show("Правка");
    QVERIFY(item("Правка", "Повторить")->isEnabled());
    item("Правка", "Повторить")->trigger();
    QCOMPARE(std::string(ws().StringGrid2.Cells(0, 0)), std::string("-2"));
  }

  void theExactViewItemFollowsItsKey() {
    QAction* exact = item("Вид", "Точные значения");
    QTest::keyClick(&window->form(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(window->form().ShowsExactView());
    show("Вид");
    QVERIFY(exact->isChecked());
    exact->trigger();
    QVERIFY(!window->form().ShowsExactView());
    show("Вид");
    QVERIFY(!exact->isChecked());
  }

  // The copies act on the grid that had the focus last; LaTeX has exact values as \frac.
  void copiesTakeTheChosenGrid() {
    setData({"1 2", "3 4"});
    item("Матрица", "Обратная матрица")->trigger();
    auto* result = window->form().findChild<QTableView*>("StringGrid2");
    result->setFocus();
    item("Правка", "Выделить всё")->trigger();
    item("Правка", "Копировать")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("-2\t1\n1.5\t-0.5\n"));
    item("Правка", "Копировать точные значения")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("-2\t1\n3/2\t-1/2\n"));
    item("Правка", "Копировать как LaTeX")->trigger();
    QCOMPARE(QApplication::clipboard()->text(),
             QString("\\begin{bmatrix}\n-2 & 1 \\\\\n\\frac{3}{2} & -\\frac{1}{2}\n"
                     "\\end{bmatrix}\n"));
    QApplication::clipboard()->setText("7\t8");
    item("Правка", "Вставить")->trigger();  // into the data grid, at its current cell
    QCOMPARE(data(), QStringList({"7 8", "3 4"}));
  }

  // Open, as one step; save in each format and read it back; the recent files.
  void filesOpenSaveAndAreRemembered() {
    setData({"1 2", "3 4"});
    const QString csv = write("a.csv", "0,5;x\r\n-1;2\r\n3;4\r\n");
    QVERIFY(window->OpenFile(csv));
    QCOMPARE(ws().SpinEdit1.Text(), std::string("3"));
    QCOMPARE(data(), QStringList({"0.5 x", "-1 2", "3 4"}));
    QVERIFY(messages.isEmpty());
    window->form().runner().Undo();
    QCOMPARE(data(), QStringList({"1 2", "3 4"}));
    QCOMPARE(ws().SpinEdit1.Text(), std::string("2"));

    for (const QString name : {"b.mtx", "b.tsv", "b.csv"}) {
      QVERIFY(window->SaveFile(dir.filePath(name), false));
      const linearium::files::ReadResult back = MainWindow::ReadFile(dir.filePath(name));
      QVERIFY2(back.Ok(), back.error.c_str());
      QCOMPARE(back.matrix.cells, (std::vector<std::string>{"1", "2", "3", "4"}));
    }
    item("Матрица", "Обратная матрица")->trigger();
    item("Файл", "Сохранять точные значения дробями")->trigger();
    QVERIFY(window->SaveFile(dir.filePath("inverse.csv"), true));
    QCOMPARE(read(dir.filePath("inverse.csv")), QByteArray("-2;1\r\n3/2;-1/2\r\n"));
    // Matrix Market holds no fractions: with the switch on it writes the texts.
    QVERIFY(window->SaveFile(dir.filePath("inverse.mtx"), true));
    QVERIFY(messages.isEmpty());
    QVERIFY(read(dir.filePath("inverse.mtx")).endsWith("\n-2\n1.5\n1\n-0.5\n"));

    const QString mtx =
        write("c.mtx", "%%MatrixMarket matrix coordinate real general\n1 2 1\n1 2 5\n");
    QVERIFY(window->OpenFile(mtx));
    QCOMPARE(window->RecentFiles(), QStringList({mtx, csv}));
    QMenu* recent = item("Файл", "Недавние файлы")->menu();
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), 2);
    recent->actions().at(1)->trigger();
    QCOMPARE(data(), QStringList({"0.5 x", "-1 2", "3 4"}));
  }

  // A name typed without its extension takes the chosen type's, and the question whether to
  // replace a file is asked of the file the save writes: "x" with CSV chosen replaces x.csv
  // only when the user says so.
  void aSaveAsksBeforeReplacingTheFileItWrites() {
    const QString old = write("x.csv", "old\r\n");
    QCOMPARE(window->ChosenSavePath(dir.filePath("y"), "TSV (*.tsv)"), dir.filePath("y.tsv"));
    for (const bool replace : {false, true}) {
      QStringList asked;
      QTimer answer;
      connect(&answer, &QTimer::timeout, [&] {
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          asked << question->text();
          question->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        }
      });
      watchdog.Allow("ReplaceQuestion");
      answer.start(20);
      const QString path = window->ChosenSavePath(dir.filePath("x"), "CSV (*.csv)");
      answer.stop();
      watchdog.Allow(QString());
      QCOMPARE(asked, QStringList({"Файл «x.csv» уже существует. Заменить его?"}));
      QCOMPARE(path, replace ? old : QString());
    }
  }

  // A file that cannot be read changes nothing and says which file and why; a failed save
  // leaves the old file whole.
  void badFilesChangeNothing() {
    setData({"1 2", "3 4"});
    const QString ragged = write("bad.csv", "1;2\n3\n");
    QVERIFY(!window->OpenFile(ragged));
    QVERIFY(!window->OpenFile(dir.filePath("missing.csv")));
    QCOMPARE(messages, QStringList({"ЛИНЕАРИУМ|Не удалось открыть «bad.csv»: строка 2: 1 ячеек "
                                    "вместо 2",
                                    "ЛИНЕАРИУМ|Не удалось открыть «missing.csv»: файл не найден"}));
    QCOMPARE(data(), QStringList({"1 2", "3 4"}));
    QVERIFY(!window->form().runner().History().CanUndo());

    const QString old = write("old.mtx", "old contents");
    ws().StringGrid1.SetCells(0, 0, "abc");
    messages.clear();
    QVERIFY(!window->SaveFile(old, false));
    QCOMPARE(messages.size(), 1);
    QVERIFY(
        messages[0].startsWith("ЛИНЕАРИУМ|Не удалось сохранить «old.mtx»: строка 1, столбец 1"));
    QCOMPARE(read(old), QByteArray("old contents"));
    QVERIFY(!window->SaveFile(dir.filePath("no/such/dir/x.csv"), false));
    QCOMPARE(messages.size(), 2);
  }

  // A file is read on a thread of its own, under a progress dialog after 300 ms whose "Отмена"
  // gives it up and leaves everything as it was; the window paints meanwhile.
  void aLongReadingCanBeCancelled() {
    setData({"1 2", "3 4"});
    QByteArray row;
    for (int c = 0; c < 1000; ++c) row += (c ? ";" : "") + QByteArray(40, '7');
    row += '\n';
    QByteArray bytes;
    bytes.reserve(row.size() * 1000);
    for (int r = 0; r < 1000; ++r) bytes += row;
    const QString big = write("big.csv", bytes);  // 41 MB
    watchdog.Allow(AlgebraKeys::kDialogName);
    bool shown = false;
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(10);
    ProgressDialogAnswer answer([&](QProgressDialog& dialog) {
      QCOMPARE(dialog.labelText(), QString("Открытие файла"));
      shown = true;
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(!window->OpenFile(big));
    answer.Stop();
    QVERIFY(shown);
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    QCOMPARE(data(), QStringList({"1 2", "3 4"}));
    QVERIFY(!window->form().runner().History().CanUndo());
    QVERIFY(messages.isEmpty());
    watchdog.Allow(QString());
  }

  void aDroppedFileOpens() {
    const QString csv = write("drop.tsv", "5\t6\n");
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(csv)});
    // A drop goes to the widget that accepted the drag's entering.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    QCOMPARE(data(), QStringList({"5 6"}));
    delete mime;
  }

  // Every item has a name a screen reader reads, and F10 opens the first menu.
  void everyItemIsNamedAndTheKeyboardReachesTheMenus() {
    int named = 0;
    for (QAction* title : window->menuBar()->actions()) {
      QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(title->menu());
      QVERIFY(bar != nullptr);
      for (int i = 0; i < bar->childCount(); ++i) {
        const QString name = bar->child(i)->text(QAccessible::Name);
        if (title->menu()->actions().at(i)->isSeparator()) continue;
        QVERIFY2(!name.isEmpty() && !name.contains('&'), qPrintable(title->text()));
        ++named;
      }
    }
    // Вид: five items and "Язык / Language"; Матрица: 19 commands and the submenu of 8.
    QCOMPARE(named, 8 + 8 + 6 + 20 + 3);
    QTest::keyClick(window.get(), Qt::Key_F10);
    QCOMPARE(window->menuBar()->activeAction(), window->menuBar()->actions().constFirst());
  }

  // Every key has one owner, which answers it wherever the focus is: after F10 (the bar holds
  // the keyboard) and Esc, and after a lone Alt, Ctrl+R still runs the rank.
  void keysHaveOneOwnerAfterTheMenuBarHadTheKeyboard() {
    setData({"1 2", "2 4"});
    for (const Qt::Key opener : {Qt::Key_F10, Qt::Key_Alt}) {
      ws().ClearStatus();
      window->form().Refresh();
      QTest::keyClick(window.get(), opener);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      // The bar may keep the keyboard, looking unfocused, as it does under a window manager.
      window->menuBar()->setFocus();
      QTest::keyClick(window->menuBar(), Qt::Key_R, Qt::ControlModifier);
      QVERIFY(QTest::qWaitFor([this] { return ws().Memo1.text == "Ранг матрицы: 1"; }, 3000));
      // The keys the menus show, each answered once from there too.
      const bool exact = window->form().ShowsExactView();
      QTest::keyClick(window->menuBar(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(window->form().ShowsExactView(), !exact);
      QTest::keyClick(window->menuBar(), Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(ws().StringGrid2.Cells(0, 0), std::string());  // the rank undone
      QTest::keyClick(window->menuBar(), Qt::Key_F3);
      QVERIFY(window->form().derivationPanel().isVisible());
      QTest::keyClick(window->menuBar(), Qt::Key_F3);
    }
  }

  // Файл → "Печать…" (Ctrl+P) and "Сохранить ход решения…": a save with "Ход решения" hidden
  // shows it, builds it and saves it; a file that cannot be written says why.
  void theDerivationIsSavedFromTheFileMenu() {
    QCOMPARE(item("Файл", "Печать…")->shortcut(), QKeySequence(QKeySequence::Print));
    item("Файл", "Сохранить ход решения…");
    setData({"1 2", "2 4"});
    window->form().CommandButton("Button3")->click();  // refused: no inverse
    QVERIFY(!window->form().derivationPanel().isVisible());
    messages.clear();
    QVERIFY(window->SaveDerivation(dir.filePath("inverse.tex")));
    QVERIFY(window->form().derivationPanel().isVisible());
    QVERIFY(QString::fromUtf8(read(dir.filePath("inverse.tex"))).contains("обратной матрицы нет"));
    QVERIFY(!window->SaveDerivation(dir.filePath("missing/inverse.tex")));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains("Не удалось сохранить «inverse.tex»"),
             qPrintable(messages.first()));
  }

  // Every command of the table has its item in Матрица, its key on the help page when it has
  // one, and runs once through its item on a small matrix (a two-step one pressed twice): it
  // changes the grids, the memory or the status line.
  void everyCommandRunsFromItsMenuItem() {
    int i = 0;
    for (const linearium::CommandDescription& command : linearium::Commands()) {
      const QString text = QString::fromUtf8(command.menu_text.text).remove('&');
      QAction* action = command.spaces ? item("Матрица", "Пространства и собственные значения")
                                             ->menu()
                                             ->actions()
                                             .at(static_cast<int>(command.command) -
                                                 static_cast<int>(linearium::Command::kNullSpace))
                                       : item("Матрица", text);
      QCOMPARE(action->text().remove('&').section('\t', 0, 0), text);
      if (command.button != nullptr)
        QVERIFY2(window->form().CommandButton(command.button) != nullptr, command.button);
      setData({"1 2", "3 " + QString::number(5 + i++)});
      auto state = [this] {
        return data().join('|') + "#" + GridRows(ws().StringGrid2).join('|') + "#" +
               GridRows(ws().StringGrid3).join('|') + "#" + QString::fromStdString(ws().Memo1.text);
      };
      ws().Memo1.text.clear();
      const QString before = state();
      action->trigger();
      if (!ws().PendingOperation.empty()) action->trigger();  // the second operand: the same
      QVERIFY(QTest::qWaitFor([&] { return !window->form().runner().Held(); }, 10000));
      QVERIFY2(state() != before, qPrintable(text));
      QVERIFY2(ws().PendingOperation.empty(), qPrintable(text));
    }
    QVERIFY(!linearium::CommandOfButton("BitBtn2"));  // the help button is no command
  }

  // Справка → "Команды и клавиши" opens a window of its own with what the help text leaves out.
  void theCommandsAndKeysPageOpensBesideTheHelp() {
    QAction* item = nullptr;
    for (QAction* title : window->menuBar()->actions())
      for (QAction* action : title->menu()->actions())
        if (action->text() == "&Команды и клавиши") item = action;
    QVERIFY(item != nullptr);
    item->trigger();
    auto* page = window->findChild<CommandsHelp*>(CommandsHelp::kName);
    QVERIFY(page != nullptr && page->isVisible() && page->isWindow());
    for (const char* words : {"Ctrl+R", "Ход решения", "Ctrl+Shift+V", "Дроби", "Ctrl+Z"})
      QVERIFY2(page->Text().contains(words), words);
    for (const linearium::CommandDescription& command : linearium::Commands())
      if (command.key != nullptr) QVERIFY2(page->Text().contains(command.key), command.key);
    QVERIFY(!ws().Memo2.visible);  // the help panel stays as it is
    item->trigger();
    QCOMPARE(window->findChildren<CommandsHelp*>().size(), 1);
  }

  // The user's choices last across runs: the exact view, the cells' width, the place and size
  // of "Ход решения", the folder of the last file.
  void choicesLastAcrossRuns() {
    window->form().StepCellWidth(2);
    window->form().ToggleExactView();
    window->form().ToggleDerivationPanel();
    QWidget& panel = window->form().derivationPanel();
    const QRect place(panel.geometry().topLeft() + QPoint(30, 20), QSize(500, 400));
    panel.setGeometry(place);
    const QString csv = write("folder.csv", "1;2\n");
    QVERIFY(window->OpenFile(csv));
    const int pitch = window->form().ColumnPitch();
    window.reset();  // the run ends
    window = std::make_unique<MainWindow>();
    QCOMPARE(window->form().ColumnPitch(), pitch);
    QVERIFY(window->form().ShowsExactView());
    QCOMPARE(window->Folder(), QFileInfo(csv).absolutePath());
    window->form().ToggleDerivationPanel();
    QCOMPARE(window->form().derivationPanel().geometry(), place);
    window->form().ToggleDerivationPanel();
    window->form().ToggleExactView();
    window->form().ResetCellWidth();
  }

  // Qt's own dialogs speak Russian as the window does: its translations are loaded at start.
  // (Last: the translations stay installed.)
  void qtsOwnDialogsSpeakRussian() {
    QVERIFY(language::Apply(linearium::Language::kRussian));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Перейти к:"));
    QMessageBox question(QMessageBox::Question, "ЛИНЕАРИУМ", "?",
                         QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.button(QMessageBox::Yes)->text().remove('&'), QString("Да"));
    QCOMPARE(question.button(QMessageBox::No)->text().remove('&'), QString("Нет"));
  }
};

QTEST_MAIN(MenuBarTest)
#include "menu_bar_test.moc"
