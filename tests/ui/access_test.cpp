// Clipboard blocks, the keyboard alone, and what screen readers are told, on the real window.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "form_fixture.h"
#include "linearium.h"
#include "ui/Unit1.h"
#include "ui/size_editor.h"

class AccessTest : public FormFixture {
  Q_OBJECT

 private:
  void selectBlock(QTableView* view, int top, int left, int bottom, int right) {
    view->setFocus();
    view->setCurrentIndex(view->model()->index(top, left));
    view->selectionModel()->select(
        QItemSelection(view->model()->index(top, left), view->model()->index(bottom, right)),
        QItemSelectionModel::ClearAndSelect);
  }
  void paste(QTableView* view, int row, int column, const QString& text) {
    QApplication::clipboard()->setText(text);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, column));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
  }
  // Keys only: Tab until the named control has the focus.
  void tabTo(const char* name) {
    for (int i = 0; i < 40 && focused()->objectName() != name; ++i)
      QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), QString(name));
  }
  // From the data grid into the result grid, out of it with Ctrl+Tab, on to a button, Enter.
  void pressFromTheDataGrid(const char* button) {
    QTest::keyClick(grid("StringGrid1"), Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), QString("StringGrid2"));
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(focused()->objectName(), QString("Button1"));
    tabTo(button);
    QTest::keyClick(focused(), Qt::Key_Return);
  }
  void typeCell(const QString& text) {
    QTest::keyClicks(focused(), text);
    QTest::keyClick(focused(), Qt::Key_Return);
    QCoreApplication::processEvents();
  }

 private slots:
  void init() { OpenForm(); }
  void cleanup() { CloseForm(); }

  void copyABlockAndPasteItElsewhere() {
    ws().SpinEdit1.SetText("5");
    ws().SpinEdit2.SetText("5");
    form->Refresh();
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 2; ++r) ws().StringGrid1.SetCells(c, r, std::to_string(10 * r + c));
    form->Refresh();
    QTableView* data = grid("StringGrid1");
    selectBlock(data, 0, 0, 1, 2);  // 3 columns by 2 rows
    QTest::keyClick(data, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("0\t1\t2\n10\t11\t12\n"));
    data->setCurrentIndex(data->model()->index(3, 2));
    QTest::keyClick(data, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ws().StringGrid1.Cells(2, 3), std::string("0"));
    QCOMPARE(ws().StringGrid1.Cells(4, 4), std::string("12"));
    QCOMPARE(data->model()->index(4, 4).data().toString(), QString("12"));  // shown at once
    QCOMPARE(ws().PendingOperation, std::string());
  }

  void pasteSpreadsheetTextClippedAndHarmless() {
    ws().StringGrid2.SetCells(0, 1, "result");
    form->Refresh();
    QTableView* data = grid("StringGrid1");
    paste(data, 1, 0, "1,5;2;3\r\n4;5;6\r\n");  // a decimal comma under "." turns into "."
    QCOMPARE(ws().StringGrid1.Cells(0, 1), std::string("1.5"));
    QCOMPARE(ws().StringGrid1.Cells(2, 2), std::string("6"));
    paste(data, 1, 1, "a\tb\tc\td\ne\tf\tg\nh\ti\n");  // larger than the 3 x 3 extent
    QCOMPARE(ws().StringGrid1.Cells(2, 2), std::string("f"));
    QCOMPARE(ws().StringGrid1.Cells(3, 1), std::string());  // clipped
    QCOMPARE(ws().StringGrid1.Cells(1, 3), std::string());
    QCOMPARE(ws().StringGrid1.Cells(0, 2), std::string("4"));  // outside the block: untouched
    QCOMPARE(ws().StringGrid2.Cells(0, 1), std::string("result"));
    QCOMPARE(ws().SpinEdit1.Text(), std::string("3"));
    QCOMPARE(ws().SpinEdit2.Text(), std::string("3"));
    // No command ran: the status says where the block landed.
    QCOMPARE(ws().Memo1.text,
             std::string("Вставлено 2 × 2: строки 2–3, столбцы 2–3 (не поместилось: 1 строка, "
                         "2 столбца)"));
    paste(grid("StringGrid2"), 0, 0, "x");  // the result grid takes no paste
    QCOMPARE(ws().StringGrid2.Cells(0, 1), std::string("result"));
  }

  void copyFromTheResultGridBelowItsHeadingRow() {
    ws().StringGrid2.SetCells(0, 0, "heading");
    ws().StringGrid2.SetCells(0, 1, "7");
    ws().StringGrid2.SetCells(1, 1, "8");
    form->Refresh();
    selectBlock(grid("StringGrid2"), 0, 0, 0, 1);
    QTest::keyClick(grid("StringGrid2"), Qt::Key_C, Qt::ControlModifier);
    // The block starts at the first ordinary row: the heading row above it comes along.
    QCOMPARE(QApplication::clipboard()->text(), QString("heading\t\n7\t8\n"));
  }

  void wholeCalculationWithTheKeyboardAlone() {
    QTableView* data = grid("StringGrid1");
    data->setFocus();
    // Size 2 x 2 through the editors, reached with Shift+Tab from the data grid.
    for (int i = 0; i < 3 && focused()->objectName() != "SpinEdit2"; ++i)
      QTest::keyClick(focused(), Qt::Key_Backtab);
    QCOMPARE(focused()->objectName(), QString("SpinEdit2"));
    QTest::keyClick(focused(), Qt::Key_Down);  // 3 -> 2 columns
    QTest::keyClick(focused(), Qt::Key_Backtab);
    QTest::keyClick(focused(), Qt::Key_Down);  // 3 -> 2 rows
    QCOMPARE(ws().StringGrid1.ColCount(), 2);
    QCOMPARE(ws().StringGrid1.RowCount(), 2);
    tabTo("StringGrid1");
    // Type 1 2 / 3 4 moving with the arrow keys, which commit an entry begun by typing; Enter
    // commits and moves down.
    for (const auto& [text, key] : {std::pair{"1", Qt::Key_Right},
                                    {"2", Qt::Key_Down},
                                    {"4", Qt::Key_Left},
                                    {"3", Qt::Key_Return}}) {
      QTest::keyClicks(focused(), text);
      QTest::keyClick(focused(), key);
    }
    QCOMPARE(ws().StringGrid1.Cells(0, 0), std::string("1"));
    QCOMPARE(ws().StringGrid1.Cells(1, 0), std::string("2"));
    QCOMPARE(ws().StringGrid1.Cells(1, 1), std::string("4"));
    QCOMPARE(ws().StringGrid1.Cells(0, 1), std::string("3"));
    pressFromTheDataGrid("Button2");  // the determinant
    QCOMPARE(ws().StringGrid2.Cells(0, 0), std::string("-2"));
    // Transfer with Space, then the product of the data by itself.
    tabTo("Button12");
    QTest::keyClick(focused(), Qt::Key_Space);
    QCOMPARE(ws().StringGrid1.Cells(0, 0), std::string("-2"));
    tabTo("StringGrid1");  // wraps round the window
    QTest::keyClick(data, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(data, Qt::Key_Right);
    typeCell("1");
    QTest::keyClick(data, Qt::Key_Down);
    typeCell("1");
    QTest::keyClick(data, Qt::Key_Left);
    typeCell("0");
    pressFromTheDataGrid("Button5");  // first factor: -2 1 / 0 1
    QCOMPARE(ws().PendingOperation, std::string("*"));
    tabTo("StringGrid1");
    QTest::keyClick(data, Qt::Key_Home, Qt::ControlModifier);
    typeCell("3");  // second factor 3 0 / 0 0 after blank filling
    pressFromTheDataGrid("Button5");
    QCOMPARE(ws().StringGrid2.Cells(0, 0), std::string("-6"));
    QCOMPARE(ws().Memo1.text, std::string("Выполнено"));
    QVERIFY(errors.isEmpty());
  }

  void altEsTogglesTheHelp() {
    auto* help = form->findChild<QPlainTextEdit*>("Memo2");
    // The caption's underlined Cyrillic Es is the button's access key, Alt+С.
    auto* toggle = form->findChild<QPushButton*>("BitBtn2");
    QCOMPARE(toggle->shortcut(), QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(0x0421))));
    // On a Latin layout the same key gives C: Alt+C toggles too.
    grid("StringGrid1")->setFocus();
    QTest::keyClick(focused(), Qt::Key_C, Qt::AltModifier);
    QVERIFY(help->isVisible());
    QTest::keyClick(focused(), Qt::Key_C, Qt::AltModifier);
    QVERIFY(!help->isVisible());
  }

  void everyControlIsNamedForScreenReaders() {
    QStringList names;
    for (QWidget* control : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
      QVERIFY2(!control->accessibleDescription().isEmpty(), qPrintable(control->objectName()));
      names << control->objectName();
    }
    QCOMPARE(names.size(), 27);
    auto* product = form->findChild<QPushButton*>("Button5");
    QCOMPARE(product->accessibleName(), QString("ПРОИЗВЕДЕНИЕ МАТРИЦ"));
    QCOMPARE(product->accessibleDescription().toStdString(),
             std::string(linearium::HintOf("Button5")));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(product);
    QVERIFY(reader != nullptr);
    QCOMPARE(reader->text(QAccessible::Name), QString("ПРОИЗВЕДЕНИЕ МАТРИЦ"));
  }
};

QTEST_MAIN(AccessTest)
#include "access_test.moc"
