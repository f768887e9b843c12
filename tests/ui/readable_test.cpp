// Results a user can read and copy: the grids' look, the sizeable window, tooltips, copying
// with the heading row, the keypad separator, the waiting button, and errors that point at
// their cell.
#include <QLineEdit>
#include <QToolTip>

#include "form_fixture.h"
#include "ui/heading_row.h"

// Checks what a user sees and copies, with a fresh form for each test from init() and cleanup().
// Tests act through keys and clicks, or write cells straight into the workspace, and then read
// geometry, colours, clipboard, focus or the current cell from the widgets. Direct writes go past
// the controls, so Refresh() has to follow them before the widgets are used. The fixture's error
// list starts empty in each test and grows within it, so expected counts add up from one failing
// command to the next.
class ReadableTest : public FormFixture {
  Q_OBJECT

  QString copyAll(const char* name) {
    // Goes through the real shortcuts, so the view needs the focus first. The text has tabs
    // between columns and a line break after every row, the last included.
    QTableView* view = grid(name);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
  }

 private slots:
  void init() { OpenForm(); }
  void cleanup() { CloseForm(); }

  void gridsHaveTheirPitchAndARaisedHeadingRow() {
    for (const char* name : {"StringGrid1", "StringGrid2"}) {
      QCOMPARE(grid(name)->horizontalHeader()->sectionSize(0), 65);
      QCOMPARE(grid(name)->verticalHeader()->sectionSize(0), 25);
    }
    QHeaderView* heading = grid("StringGrid2")->horizontalHeader();
    QVERIFY(qobject_cast<HeadingRow*>(heading) != nullptr);
    QCOMPARE(heading->height(), 25);
    // The heading is drawn into an image and probed at two points of its first section: (30, 12)
    // is mid-height, and (30, 24) lies on the lowest pixel line of a row 25 high.
    const QImage look = heading->grab().toImage();
    const QColor inside = look.pixelColor(30, 12), lower_edge = look.pixelColor(30, 24);
    QCOMPARE(inside, grid("StringGrid2")->palette().color(QPalette::Base));  // window colour
    QVERIFY(lower_edge.lightness() < inside.lightness());                    // raised: shadow below
    // Four digits fit the size editors' text.
    auto* rows = editor("SpinEdit1")->findChild<QLineEdit*>();
    QVERIFY(rows->contentsRect().width() >= rows->fontMetrics().horizontalAdvance("1000") + 2);
    auto* help = button("BitBtn2");
    QCOMPARE(help->iconSize(), QSize(18, 18));
    // The disabled picture must exist and also differ from the normal one, or a disabled button
    // would look like an enabled one.
    QVERIFY(!help->icon().pixmap(18, 18, QIcon::Disabled).toImage().isNull());
    QVERIFY(help->icon().pixmap(18, 18, QIcon::Disabled).toImage() !=
            help->icon().pixmap(18, 18, QIcon::Normal).toImage());
  }

  void theWindowOpensAtItsLayoutAndGrows() {
    QCOMPARE(form->size(), QSize(585, 401));
    QCOMPARE(form->minimumSize(), QSize(585, 401));
    // From 585 by 401 to 1000 by 700 the window gains 415 by 299 pixels. The data grid takes 207
    // of the width (257 to 464) and the result grid 208 (257 to 465), so the buttons between them
    // move right by 207 at their old size. The bottom row moves down by 299, from 360 to 659.
    const struct {
      const char* name;
      QRect start;
      QRect at_1000_by_700;
    } places[] = {
        {"Label1", {0, 0, 112, 26}, {0, 0, 112, 26}},
        {"Label2", {440, 0, 143, 26}, {855, 0, 143, 26}},
        {"StringGrid1", {0, 32, 257, 321}, {0, 32, 464, 620}},
        {"StringGrid2", {328, 32, 257, 321}, {535, 32, 465, 620}},
        {"Memo2", {328, 32, 257, 321}, {535, 32, 465, 620}},
        {"Button2", {256, 32, 75, 25}, {463, 32, 75, 25}},
        {"Button3", {256, 320, 73, 25}, {463, 320, 73, 25}},
        {"Memo1", {256, 360, 329, 41}, {463, 659, 537, 41}},
        {"BitBtn1", {8, 360, 65, 17}, {8, 659, 65, 17}},
        {"BitBtn2", {8, 376, 65, 25}, {8, 675, 65, 25}},
        {"Button13", {192, 360, 57, 33}, {192, 659, 57, 33}},
        {"SpinEdit1", {248, 0, 41, 22}, {248, 0, 41, 22}},
        {"Button1", {120, 0, 49, 25}, {120, 0, 49, 25}},
    };
    for (const auto& place : places)
      QCOMPARE(form->findChild<QWidget*>(place.name)->geometry(), place.start);
    QTableView* data = grid("StringGrid1");
    const int columns_shown = data->columnAt(data->viewport()->width() - 1);
    // columnAt() gives -1 where no column lies under the point. Thirty columns of 65 pixels make
    // 1950, enough to fill the widened grid, so the later comparison is between real columns.
    sizeTo(30, 30);
    form->resize(1000, 700);
    QCoreApplication::processEvents();
    for (const auto& place : places)
      QCOMPARE(form->findChild<QWidget*>(place.name)->geometry(), place.at_1000_by_700);
    QVERIFY(data->columnAt(data->viewport()->width() - 1) > columns_shown);
    QCOMPARE(data->horizontalHeader()->sectionSize(0), 65);  // cells keep their size
    // Qt holds a resize to the minimum size, so asking for 100 by 100 brings the window back to
    // its starting layout.
    form->resize(100, 100);
    QCOMPARE(form->size(), QSize(585, 401));
  }

  void tooltipsOfControlsAndOfLongCells() {
    int with_hint = 0;
    // Only the form's own children are visited, so that parts inside a composite control, such as
    // an editor's line edit, are not taken for controls.
    for (QWidget* control : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      const std::string_view hint = linearium::HintOf(control->objectName().toStdString());
      if (hint.empty()) continue;
      ++with_hint;
      // Compares the beginning only, because a tooltip may go on after the hint, as the shortcut
      // at the end of BitBtn2's does. The view's length is passed along, since a string_view need
      // not end in a zero.
      QVERIFY2(control->toolTip().startsWith(QString::fromUtf8(hint.data(), hint.size())),
               qPrintable(control->objectName()));
    }
    // Keeps the loop from passing with nothing checked. The number must follow when a control
    // gains or loses its hint.
    QCOMPARE(with_hint, 18);
    QVERIFY(button("BitBtn2")->toolTip().endsWith("(Alt+С)"));

    ws().StringGrid1.SetCells(0, 0, "-1,01643921353419E-20");
    ws().StringGrid1.SetCells(1, 0, "7");
    form->Refresh();
    QTableView* data = grid("StringGrid1");
    auto tooltipAt = [&](int column) {
      const QPoint at = data->visualRect(data->model()->index(0, column)).center();
      // Sending the help event directly asks for the tooltip at once, with no pointer resting over
      // the cell.
      QHelpEvent help(QEvent::ToolTip, at, data->viewport()->mapToGlobal(at));
      QApplication::sendEvent(data->viewport(), &help);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The short cell has to be asked first: Qt hides a tooltip with a delay, so after the long
    // cell its text could still be showing and be read as this cell's.
    QCOMPARE(tooltipAt(1), QString());  // it fits: no tooltip
    QCOMPARE(tooltipAt(0), QString("-1,01643921353419E-20"));
  }

  void copyingTakesTheHeadingRowAsRowZero() {
    setData({{"1", "2"}, {"3", "4"}});
    // 1 * 4 - 2 * 3 = -2, a single value whose only row is the heading row. A copy of the rows
    // below it alone would miss it.
    click(button("Button2"));  // the determinant lands in the heading row
    QCOMPARE(copyAll("StringGrid2"), QString("-2\n"));
    // The inverse of a diagonal matrix holds the reciprocals, here 0.5, 0.25 and 0.125, which are
    // all finite decimals and can be compared as text.
    setData({{"2", "0", "0"}, {"0", "4", "0"}, {"0", "0", "8"}});
    click(button("Button3"));  // the inverse: three rows, the first in the heading row
    QCOMPARE(copyAll("StringGrid2"), QString("0.5\t0\t0\n0\t0.25\t0\n0\t0\t0.125\n"));
    QCOMPARE(copyAll("StringGrid1"), QString("2\t0\t0\n0\t4\t0\n0\t0\t8\n"));
  }

  void keypadDecimalKeyTypesTheSeparator() {
    linearium::SetDecimalSeparator(',');
    QTableView* data = grid("StringGrid1");
    data->setFocus();
    data->setCurrentIndex(data->model()->index(0, 0));
    QTest::keyClick(data, Qt::Key_1);
    // The key sent is a point, so the comma in the expected "1,5" can come only from the separator
    // set above. focused() is asked again for each key, because the first one moves the focus into
    // the cell editor.
    QTest::keyClick(focused(), Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(focused(), Qt::Key_5);
    QTest::keyClick(focused(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(ws().StringGrid1.Cells(0, 0), "1,5");
    linearium::SetDecimalSeparator('.');
  }

  // The waiting operation's button is down until the operation completes, fails or is reset.
  void waitingButtonIsDown() {
    QPushButton* sum = button("Button6");
    QVERIFY(!sum->isDown() && !sum->isChecked());
    click(sum);
    QVERIFY(sum->isChecked());
    QVERIFY(!button("Button5")->isChecked());
    click(sum);  // completes
    QVERIFY(!sum->isChecked());

    click(button("Button9"));
    QVERIFY(button("Button9")->isChecked());
    // The bad text is written after the first press, so that press has already left the operation
    // waiting and the failure falls on the second.
    ws().StringGrid1.SetCells(0, 0, "bad");
    form->Refresh();
    click(button("Button9"));  // fails on the number
    QCOMPARE(errors.size(), 1);
    QVERIFY(!button("Button9")->isChecked());

    click(button("Button5"));
    QVERIFY(button("Button5")->isChecked());
    QTest::mouseDClick(grid("StringGrid2")->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!button("Button5")->isChecked());  // cleared by the reset
  }

  // After the box closes, the cell that stopped the command is current in a focused grid.
  void errorsPointAtTheirCell() {
    sizeTo(10, 10);
    for (int c = 0; c < 10; ++c)
      for (int r = 0; r < 10; ++r) ws().StringGrid1.SetCells(c, r, "1");
    // SetCells takes the column first, while a model index takes the row first: this is column 7,
    // row 5. The first press moves the text without an error, and only the second press, which
    // calculates, reports it.
    ws().StringGrid1.SetCells(7, 5, "x7");
    form->Refresh();
    click(button("Button6"));  // the first operand moves to the result grid
    for (int c = 0; c < 10; ++c)
      for (int r = 0; r < 10; ++r) ws().StringGrid1.SetCells(c, r, "2");
    form->Refresh();
    click(button("Button6"));  // the sum stops on the result grid's cell (7, 5)
    QCOMPARE(errors.size(), 1);
    QTableView* result = grid("StringGrid2");
    QCOMPARE(focused(), static_cast<QWidget*>(result));
    QCOMPARE(ws().StringGrid2.FixedRows(), 1);
    // The heading row holds workspace row 0 and is no row of the view's model, so workspace row 5
    // is model row 4.
    QCOMPARE(result->currentIndex(), result->model()->index(5 - 1, 7));  // under the heading

    // Again with a good first operand: the sum stops on the data grid's cell (7, 5).
    QTest::mouseDClick(result->viewport(), Qt::LeftButton, {}, QPoint(10, 10));  // reset
    for (int c = 0; c < 10; ++c)
      for (int r = 0; r < 10; ++r) ws().StringGrid1.SetCells(c, r, "1");
    form->Refresh();
    click(button("Button6"));
    for (int c = 0; c < 10; ++c)
      for (int r = 0; r < 10; ++r) ws().StringGrid1.SetCells(c, r, "2");
    // Now the first operand is all ones and the bad cell is in the second, so the error has to
    // point at the other grid.
    ws().StringGrid1.SetCells(7, 5, "x7");
    form->Refresh();
    click(button("Button6"));
    QCOMPARE(errors.size(), 2);
    QTableView* data = grid("StringGrid1");
    QCOMPARE(focused(), static_cast<QWidget*>(data));
    // The data grid has no heading row, so row 5 stays 5.
    QCOMPARE(data->currentIndex(), data->model()->index(5, 7));
    // Column 7 starts at 7 * 65 = 455 pixels, beyond a grid 257 wide, so the cell is in view only
    // if the grid was scrolled to it.
    QVERIFY(data->viewport()->rect().intersects(data->visualRect(data->currentIndex())));

    QApplication::clipboard()->setText("1.5");
    SizeEditorWidget* columns = editor("SpinEdit2");
    columns->setFocus();
    QTest::keyClick(columns, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(columns, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(errors.size(), 3);
    QCOMPARE(focused(), static_cast<QWidget*>(columns));
    // The refused text stays in the editor, selected, so that the next typing replaces it.
    QCOMPARE(columns->findChild<QLineEdit*>()->selectedText(), QString("1.5"));
  }
};

QTEST_MAIN(ReadableTest)
#include "readable_test.moc"
