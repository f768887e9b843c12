// Undo and redo in the window: the keystroke that wipes a matrix, a stray reset, a two-step
// operation between its presses, and Ctrl+Z inside an open cell editor.
#include <QLineEdit>

#include "form_fixture.h"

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

 private slots:
  void init() { OpenForm(); }
  void cleanup() { CloseForm(); }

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
