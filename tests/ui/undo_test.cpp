// Undo and redo in the window: which actions are steps, the keystroke that wipes a matrix, a
// stray reset, a two-step operation between its presses, Ctrl+Z inside an open cell editor,
// and a step that ends in an exception.
#include <QClipboard>
#include <QLineEdit>
#include <functional>

#include "form_fixture.h"
#include "ui/step_runner.h"

class UndoTest : public FormFixture {
  Q_OBJECT

  void undo(QWidget* where) { QTest::keyClick(where, Qt::Key_Z, Qt::ControlModifier); }
  void redo(QWidget* where) { QTest::keyClick(where, Qt::Key_Y, Qt::ControlModifier); }
  QString row(int r) {
    QStringList cells;
    for (int c = 0; c < ws().StringGrid1.ColCount(); ++c)
      cells << QString::fromStdString(std::string(ws().StringGrid1.Cells(c, r)));
    return cells.join(' ');
  }

  // Everything an action can change: the grids' texts and extents, the editors, the waiting
  // operation, the status line and the help panel.
  std::string Dump() {
    std::string out;
    for (const linearium::CellGrid* g : {&ws().StringGrid1, &ws().StringGrid2, &ws().StringGrid3}) {
      out += std::to_string(g->ColCount()) + "x" + std::to_string(g->RowCount()) + ":";
      for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) (out += g->Cells(c, r)) += '|';
    }
    return out + ws().SpinEdit1.Text() + "|" + ws().SpinEdit2.Text() + "|" + ws().PendingOperation +
           "|" + ws().Memo1.text + "|" + std::to_string(ws().Memo2.visible);
  }

 private slots:
  void init() { OpenForm(); }
  void cleanup() { CloseForm(); }

  // Ctrl+Z undoes every action that changes the workspace, and nothing else: each action on a
  // fresh window holding a matrix, then Ctrl+Z.
  void eachActionIsUndoneOrIsNoStep() {
    struct Case {
      QString name;
      std::function<void()> act;
      bool step;
    };
    QList<Case> cases;
    for (int i = 1; i <= 14; ++i) {
      const QString name = QString("Button%1").arg(i);
      cases.append({name, [this, name] { click(button(name)); }, true});
    }
    cases.append({"rows editor", [this] { typeEditor("SpinEdit1", "2"); }, true});
    cases.append({"columns editor", [this] { typeEditor("SpinEdit2", "4"); }, true});
    cases.append({"cell edit", [this] { typeInto(1, 1, "9"); }, true});
    cases.append({"paste",
                  [this] {
                    QApplication::clipboard()->setText("4\t5\n6\t7");
                    QTableView* data = grid("StringGrid1");
                    data->setFocus();
                    data->setCurrentIndex(data->model()->index(1, 1));
                    QTest::keyClick(data, Qt::Key_V, Qt::ControlModifier);
                  },
                  true});
    cases.append({"result double-click",
                  [this] { QTest::mouseDClick(grid("StringGrid2")->viewport(), Qt::LeftButton); },
                  true});
    cases.append({"Enter on a button",
                  [this] {
                    button("Button10")->setFocus();
                    QTest::keyClick(button("Button10"), Qt::Key_Return);
                  },
                  true});
    cases.append({"help", [this] { click(button("BitBtn2")); }, false});
    cases.append(
        {"Alt+C", [this] { QTest::keyClick(form.get(), Qt::Key_C, Qt::AltModifier); }, false});
    cases.append({"hint", [this] { rightClick(button("Button2")); }, false});
    cases.append({"exact view",
                  [this] {
                    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
                  },
                  false});
    cases.append({"copy",
                  [this] {
                    grid("StringGrid1")->setFocus();
                    QTest::keyClick(grid("StringGrid1"), Qt::Key_C, Qt::ControlModifier);
                  },
                  false});
    for (const Case& c : cases) {
      CloseForm();
      OpenForm();
      const char* rows[] = {"2", "1", "0", "7", "4", "0", "0", "0", "1"};
      for (int i = 0; i < 9; ++i) ws().StringGrid1.SetCells(i % 3, i / 3, rows[i]);
      ws().StringGrid2.SetCells(0, 1, "3");
      form->Refresh();
      const std::string before = Dump();
      c.act();
      const std::string after = Dump();
      QVERIFY2(!c.step || after != before, qPrintable(c.name + " changed nothing"));
      undo(form.get());
      QVERIFY2(Dump() == (c.step ? before : after), qPrintable(c.name));
      CheckMirror();
    }
  }

  // A handler that throws what is no error of the calculator ends its step: the next action
  // is a step of its own, which Ctrl+Z undoes alone.
  void aForeignExceptionEndsItsStep() {
    try {
      form->runner().Run(Action::kCommand, [this] {
        ws().StringGrid1.SetCells(0, 0, "1");
        throw 42;
      });
      QFAIL("the exception did not go on");
    } catch (int) {
    }
    typeInto(1, 1, "5");
    undo(form.get());
    QCOMPARE(ws().StringGrid1.Cells(1, 1), std::string_view());
    QCOMPARE(ws().StringGrid1.Cells(0, 0), std::string_view("1"));
    undo(form.get());
    QCOMPARE(ws().StringGrid1.Cells(0, 0), std::string_view());
  }

  void backspaceInTheRowsEditorIsUndone() {
    typeEditor("SpinEdit1", "6");
    typeEditor("SpinEdit2", "6");
    QStringList lines;
    for (int r = 0; r < 6; ++r) lines << "1\t2\t3\t4\t5\t" + QString::number(r);
    QApplication::clipboard()->setText(lines.join('\n'));
    QTableView* data = grid("StringGrid1");
    data->setFocus();
    data->setCurrentIndex(data->model()->index(0, 0));
    QTest::keyClick(data, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(row(5), QString("1 2 3 4 5 5"));
    SizeEditorWidget* rows = editor("SpinEdit1");
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_End);
    QTest::keyClick(rows, Qt::Key_Backspace);  // "" is repaired to "1": the grids are cleared
    QCOMPARE(ws().StringGrid1.RowCount(), 1);
    QCOMPARE(row(0), QString("     "));
    const int beeps_before = beeps;
    undo(rows);  // the keys go to the window's history, not to the editor's typing
    QCOMPARE(ws().SpinEdit1.Text(), std::string("6"));
    QCOMPARE(ws().StringGrid1.RowCount(), 6);
    QCOMPARE(row(5), QString("1 2 3 4 5 5"));
    QCOMPARE(beeps, beeps_before);  // no handler ran
    CheckMirror();
    redo(rows);
    QCOMPARE(ws().StringGrid1.RowCount(), 1);
    CheckMirror();
  }

  void strayResetIsUndone() {
    typeInto(0, 0, "7");
    typeInto(1, 2, "8");
    click(button("Button1"));
    QCOMPARE(cell("StringGrid1", 0, 0), QString());
    undo(button("Button1"));
    QCOMPARE(cell("StringGrid1", 0, 0), QString("7"));
    QCOMPARE(cell("StringGrid1", 1, 2), QString("8"));
    CheckMirror();
  }

  // Undone between its presses, a two-step operation's pending state and prompt come back.
  void twoStepOperationUndoneBetweenItsPresses() {
    typeInto(0, 0, "5");
    click(button("Button6"));  // the first operand moves to the result grid
    QCOMPARE(ws().PendingOperation, std::string("+"));
    const QString prompt = status();
    typeInto(0, 0, "2");
    undo(button("Button6"));  // the typing
    QCOMPARE(cell("StringGrid1", 0, 0), QString());
    QCOMPARE(ws().PendingOperation, std::string("+"));
    undo(button("Button6"));  // the first press
    QCOMPARE(ws().PendingOperation, std::string());
    QCOMPARE(cell("StringGrid1", 0, 0), QString("5"));
    QVERIFY(!button("Button6")->isChecked());
    redo(button("Button6"));
    QCOMPARE(ws().PendingOperation, std::string("+"));
    QCOMPARE(status(), prompt);
    QVERIFY(button("Button6")->isChecked());
    CheckMirror();
  }

  // A block pasted while a cell is being typed: the typing is committed, then the block lands
  // as cells from that cell, one step; no cell takes a tab or a line break.
  void aBlockPastedIntoAnOpenEditorLandsAsCells() {
    sizeTo(2, 2);
    const std::size_t steps = form->runner().History().Steps();
    QTableView* data = grid("StringGrid1");
    data->setFocus();
    data->setCurrentIndex(data->model()->index(0, 0));
    QTest::keyClicks(data, "5");
    auto* editor = qobject_cast<QLineEdit*>(focused());
    QVERIFY(editor != nullptr);
    QApplication::clipboard()->setText("1\t2\n3\t4\n");
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(GridRows(ws().StringGrid1), QStringList({"1 2", "3 4"}));
    QCOMPARE(form->runner().History().Steps(), steps + 1);
    undo(data);
    QCOMPARE(GridRows(ws().StringGrid1), QStringList({" ", " "}));
    // A block the editor got by another way (its context menu) is laid out as cells too.
    QTest::keyClick(data, Qt::Key_F2);
    editor = qobject_cast<QLineEdit*>(focused());
    QVERIFY(editor != nullptr);
    editor->insert("7\t8\n9");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(GridRows(ws().StringGrid1), QStringList({"7 8", "9 "}));
  }

  void ctrlZInAnOpenCellEditorUndoesTypingOnly() {
    typeInto(0, 0, "9");
    QTableView* data = grid("StringGrid1");
    data->setCurrentIndex(data->model()->index(1, 1));
    QTest::keyClick(data, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(focused());
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, "123");
    undo(editor);
    QCOMPARE(editor->text(), QString());                            // the typing went
    QCOMPARE(ws().StringGrid1.Cells(0, 0), std::string_view("9"));  // the step stayed
  }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
