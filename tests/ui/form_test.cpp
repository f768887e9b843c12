/*
 * Drives a real window with synthetic keystrokes, clicks, wheel turns and mouse moves, then checks
 * what the widgets show and what the workspace behind them holds. A test usually goes through the
 * fixture's helpers to a control found by object name, lets the form's handlers run, and compares
 * cells, the status text or the recorded error texts. State builds up inside a test: changing a
 * size editor empties the data grid, and a started two-step operation affects later commands, so
 * the order of steps matters. Between tests nothing is meant to carry over. The cases that test
 * text shortening call the display functions directly, without the window.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "form_fixture.h"
#include "linearium.h"
#include "ui/Unit1.h"
#include "ui/cell_delegate.h"
#include "ui/size_editor.h"

// Every test drives a fresh window. The error box is replaced by a recorder, so no test can
// block on a modal box.
class FormTest : public FormFixture {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and cleanup() after it, even when a check has
  // failed. The tests count on this: several expect exactly one recorded error, and many assume
  // the starting 3 x 3 size.
  void init() { OpenForm(); }
  void cleanup() { CloseForm(); }

  void startUpState() {
    QCOMPARE(form->windowTitle(), QString("ЛИНЕАРИУМ"));
    QCOMPARE(form->size(), QSize(585, 401));
    QCOMPARE(editor("SpinEdit1")->text(), QString("3"));
    QCOMPARE(editor("SpinEdit2")->text(), QString("3"));
    for (const char* name : {"StringGrid1", "StringGrid2"}) {
      QCOMPARE(grid(name)->model()->columnCount(), 3);
    }
    QCOMPARE(grid("StringGrid1")->model()->rowCount(), 3);
    QCOMPARE(grid("StringGrid2")->model()->rowCount(), 2);  // plus the heading row
    QVERIFY(grid("StringGrid2")->horizontalHeader()->isVisible());
    QVERIFY(!grid("StringGrid3")->isVisible());
    QVERIFY(!control<QPlainTextEdit>("Memo2")->isVisible());
    QCOMPARE(status(), QString());
    // Controls are looked up by object name here and throughout the tests, so renaming one in the
    // form breaks them even if the window looks the same. The name passed as the message tells
    // which lookup failed.
    const char* names[] = {"Label1",      "Label2",      "Label3", "Label4", "StringGrid1",
                           "StringGrid2", "StringGrid3", "Memo1",  "Memo2",  "SpinEdit1",
                           "SpinEdit2",   "BitBtn1",     "BitBtn2"};
    for (const char* name : names) QVERIFY2(form->findChild<QWidget*>(name), name);
    for (int i = 1; i <= 14; ++i)
      QVERIFY(form->findChild<QPushButton*>(QString("Button%1").arg(i)) != nullptr);
    QCOMPARE(button("Button5")->text(), QString("Х"));  // Cyrillic Ha
    // Cyrillic Ha and Latin X look alike in an editor, so a wrong letter typed in both the form
    // and the literal above would still match. The code point settles it; U+0422 below is likewise
    // Cyrillic Te, not Latin T.
    QCOMPARE(button("Button5")->text().at(0).unicode(), 0x0425);
    QCOMPARE(button("Button10")->text().at(0).unicode(), 0x0422);
    QCOMPARE(button("Button2")->geometry(), QRect(256, 32, 75, 25));
  }

  void captionsFitTheirButtons() {
    for (QPushButton* b : form->findChildren<QPushButton*>()) {
      // The '&' marks the shortcut letter and is not drawn, so it must not count towards the
      // width. text() returns a copy, so the button keeps its caption.
      const int text_width = QFontMetrics(b->font()).horizontalAdvance(b->text().remove('&'));
      // Leaves 4 pixels for the edges, or 22 when an icon shares the button: a 75-pixel button has
      // room for 71 pixels of text without an icon and 53 with one.
      const int room = b->width() - (b->icon().isNull() ? 4 : 22);
      QVERIFY2(text_width <= room, qPrintable(b->objectName() + ": " + b->text()));
    }
  }

  void typingAndDeterminant() {
    typeInto(0, 0, "1");
    typeInto(0, 1, "2");
    typeInto(1, 0, "3");
    typeInto(1, 1, "4");
    typeEditor("SpinEdit1", "2");  // resets: the grid is emptied and becomes 3 x 2
    QCOMPARE(grid("StringGrid1")->model()->rowCount(), 2);
    typeEditor("SpinEdit2", "2");
    // The second size change empties the grid too, so the values are typed again. The determinant
    // is 1*4 - 2*3 = -2.
    typeInto(0, 0, "1");
    typeInto(0, 1, "2");
    typeInto(1, 0, "3");
    typeInto(1, 1, "4");
    QCOMPARE(form->workspace().StringGrid1.Cells(1, 1), std::string("4"));
    click(button("Button2"));
    QCOMPARE(QString::fromStdString(std::string(form->workspace().StringGrid2.Cells(0, 0))),
             QString("-2"));
    // The heading row shows row 0 of the result grid.
    QCOMPARE(grid("StringGrid2")->model()->headerData(0, Qt::Horizontal).toString(), QString("-2"));
    QVERIFY(errors.isEmpty());
  }

  void everyButtonHidesTheHelpAndRunsItsHandler() {
    struct Case {
      const char* name;
      const char* status_after;
    };
    // With a 3 x 2 data grid, the square commands refuse; the two-step ones prompt.
    typeEditor("SpinEdit1", "2");
    // The order of the rows matters, since each click starts from what the previous ones left.
    // Button6 begins a two-step operation, and the four commands after it are refused until
    // Button1 clears the state; Button9 then prompts on its first click and finishes on its
    // second.
    const Case cases[] = {
        {"Button2", "Матрица не квадратная!"},
        {"Button3", "Матрица не квадратная!"},
        {"Button4", "Матрица не квадратная!"},
        {"Button11", "Матрица не квадратная!"},
        {"Button10", "Матрица не квадратная!"},
        {"Button6", "Теперь введите вторую матрицу"},
        {"Button7", "НЕ ШАЛИ!"},
        {"Button5", "НЕ ШАЛИ!"},
        {"Button9", "НЕ ШАЛИ!"},
        {"Button12", "НЕ ШАЛИ!"},
        {"Button1", ""},
        {"Button9", "Теперь введите число"},
        {"Button9", "Выполнено"},
    };
    for (const Case& c : cases) {
      // BitBtn2 toggles the help, so this opens it only because the previous command closed it. A
      // command that left the help open would make the next round's visibility check fail as well.
      click(button("BitBtn2"));
      QVERIFY(control<QPlainTextEdit>("Memo2")->isVisible());
      click(button(c.name));
      QVERIFY2(!control<QPlainTextEdit>("Memo2")->isVisible(), c.name);
      QCOMPARE(status(), QString(c.status_after));
    }
    click(button("Button14"));  // STO
    click(button("Button13"));  // RND
    // The generated value cannot be predicted, so the test only asks that the cell is filled.
    QVERIFY(!form->workspace().StringGrid1.Cells(0, 0).empty());
    click(button("Button8"));  // RCL gives back the stored zeros
    QCOMPARE(form->workspace().StringGrid1.Cells(0, 0), std::string("0"));
  }

  void sizeEditorsTypingPastingAndArrows() {
    SizeEditorWidget* columns = editor("SpinEdit2");
    typeEditor("SpinEdit2", "12");  // resets at every keystroke: 1, then 12 columns
    QCOMPARE(grid("StringGrid1")->model()->columnCount(), 12);
    QTest::keyClick(columns, Qt::Key_A);  // refused with a beep
    QCOMPARE(columns->text(), QString("12"));
    QTest::keyClick(columns, Qt::Key_Up);
    QCOMPARE(columns->text(), QString("13"));
    QTest::keyClick(columns, Qt::Key_PageUp);  // only steps of one
    // An angle delta of 120 is one notch of an ordinary wheel. sendEvent() delivers it before
    // returning, so the single comparison below covers both PageUp and the wheel: neither may move
    // the value from 13.
    QWheelEvent wheel(QPointF(5, 5), columns->mapToGlobal(QPointF(5, 5)), {}, {0, 120},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(columns, &wheel);
    QCOMPARE(columns->text(), QString("13"));
    QCOMPARE(grid("StringGrid2")->model()->columnCount(), 13);

    QApplication::clipboard()->setText("-4");
    // Selecting everything first makes the paste replace the old text; otherwise "-4" would be
    // inserted into "13".
    QTest::keyClick(columns, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(columns, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(columns->text(), QString("1"));  // repaired
    QCOMPARE(grid("StringGrid1")->model()->columnCount(), 1);
    QTest::keyClick(columns, Qt::Key_Down);  // 0, repaired to 1
    QCOMPARE(columns->text(), QString("1"));

    QApplication::clipboard()->setText("1.5");
    QTest::keyClick(columns, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(columns, Qt::Key_V, Qt::ControlModifier);
    // Exactly one error also shows that the earlier repairs, of -4 and of 0, opened no box.
    QCOMPARE(errors.size(), 1);
    // Recorded errors have the form title|text. Matching from the separator on leaves out the
    // title, which depends on the program's path.
    QVERIFY(errors[0].endsWith("|'1.5' is not a valid integer value."));
    QTest::keyClick(columns, Qt::Key_Up);  // the bad text counts as 0
    QCOMPARE(columns->text(), QString("1"));
  }

  void doubleClicks() {
    // Set directly, so that the double click has a pending operation to drop as well as a cell to
    // empty.
    form->workspace().PendingOperation = "*";
    typeInto(0, 0, "7");
    QTableView* result = grid("StringGrid2");
    // Item views and text editors receive mouse events on their viewport, so clicks meant for
    // their content are sent there and not to the widget itself.
    QTest::mouseDClick(result->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(form->workspace().PendingOperation, std::string());
    QCOMPARE(cell("StringGrid1", 0, 0), QString());

    // The reset has just emptied this cell. Filled again, it shows at the end that a double click
    // on the help closes it without resetting the data.
    typeInto(0, 0, "7");
    click(button("BitBtn2"));
    auto* help = control<QPlainTextEdit>("Memo2");
    QTest::mouseClick(help->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(help->isVisible());  // a single click does nothing
    QTest::mouseDClick(help->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!help->isVisible());
    QCOMPARE(cell("StringGrid1", 0, 0), QString("7"));  // no reset
  }

  void helpToggleShowsFortyLines() {
    click(button("BitBtn2"));
    auto* help = control<QPlainTextEdit>("Memo2");
    QVERIFY(help->isVisible());
    QCOMPARE(help->document()->blockCount(), 40);
    click(button("BitBtn2"));
    QVERIFY(!help->isVisible());
    click(button("BitBtn2"));
    // Still 40 after reopening: the help text is replaced, not appended to what was there.
    QCOMPARE(help->document()->blockCount(), 40);
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, QPoint(200, 390));  // the background
    QVERIFY(!help->isVisible());
  }

  void rightClickHints() {
    // The operation must still be pending after the right click, which shows that Button1's hint
    // appears without its command being run.
    form->workspace().PendingOperation = "+";
    rightClick(button("Button1"));
    QCOMPARE(status(), QString::fromUtf8(linearium::HintOf("Button1").data()));
    QCOMPARE(form->workspace().PendingOperation, std::string("+"));
    rightClick(grid("StringGrid1")->viewport());
    QCOMPARE(status(), QString("ОКНО ДАННЫХ. Используется для ввода данных"));
    rightClick(button("BitBtn1"));
    QCOMPARE(status(), QString("ВЫХОД. Без комментариев!"));
  }

  // The question is tied to particular controls, not to leaving the exit button: moving to Button8
  // keeps it, while moving to BitBtn2 clears it.
  void exitQuestionOnMouseMove() {
    QTest::mouseMove(button("BitBtn1"), QPoint(10, 5));
    QCOMPARE(status(), QString("ТЫ ПРАВДА ХОЧЕШЬ ВЫЙТИ?!"));
    QTest::mouseMove(button("Button8"), QPoint(10, 5));  // another control: stays
    QCOMPARE(status(), QString("ТЫ ПРАВДА ХОЧЕШЬ ВЫЙТИ?!"));
    QTest::mouseMove(button("BitBtn2"), QPoint(10, 5));
    QCOMPARE(status(), QString());
  }

  void badCellShowsTheErrorBox() {
    typeInto(0, 0, "abc");
    click(button("Button2"));
    QCOMPARE(errors.size(), 1);
    // The title is computed from the path of the running test program, so the expected text holds
    // wherever the binary is built.
    const QString title = QString::fromStdString(
        linearium::ErrorBoxTitle(QCoreApplication::applicationFilePath().toStdString()));
    QCOMPARE(errors[0], title + "|'abc' is not a valid floating point value.");
    // The blanks are filled before the bad cell is converted, so their message stays in the status
    // line although the command fails.
    QCOMPARE(status(), QString::fromUtf8(linearium::messages::kBlanksFilled));
    // The window goes on: a later command works.
    typeInto(0, 0, "1");
    click(button("Button10"));
    QCOMPARE(cell("StringGrid2", 0, 1), QString("0"));
  }

  // The box opens over a window that already shows what the handler did before it failed:
  // the blanks filled with zeros, painted, and their message in the status line.
  void errorBoxOpensOverRefreshedControls() {
    CheckMirror();
    typeInto(0, 0, "abc");
    QCOMPARE(cell("StringGrid1", 1, 1), QString());
    // static_cast does no check at run time: the grid's delegate must really be a PaintRecorder,
    // which keeps the text last painted for each cell.
    auto* recorder = static_cast<PaintRecorder*>(grid("StringGrid1")->itemDelegate());
    QString painted_at_error;
    // Replaces the fixture's recorder for this test. The lambda refers to local variables, so no
    // error may be presented once this function has returned.
    form->setErrorPresenter([&](const QString&, const QString& text) {
      // Repaints are queued, so they have to be processed here, while the box would be open;
      // otherwise the recorder could still hold the empty text from before the command.
      QCoreApplication::processEvents();
      errors << text;
      status_at_error << status();
      painted_at_error = recorder->painted[{1, 1}];
    });
    click(button("Button2"));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(status_at_error, QStringList{QString::fromUtf8(linearium::messages::kBlanksFilled)});
    QCOMPARE(painted_at_error, QString("0"));
    CheckMirror();
  }

  // What a cell shows of a text that does not fit: its beginning, "…" and its ending, the
  // exponent whole, however long the text; what a view is given of a long text: its ends.
  void longTextsShowTheirBeginningAndEnding() {
    const QString digits = QString(1000, '7');
    const struct {
      QString text;
      QString starts;
      QString ends;
    } cases[] = {
        {"12,5", "12,5", "12,5"},
        {"-1,01643921353419E-20", "-1,", "…E-20"},
        {"-1,01643921353419E-4932", "-1", "…E-4932"},
        {"12345678901234567890123", "123", "…23"},
        {digits + "E-5", "777", "…E-5"},
        {QString(1'000'000, '7') + "E-5", "777", "…E-5"},
    };
    // The second font is twice as large, in a cell twice as wide: a table of advances kept
    // from the first would let texts overflow or cut them short.
    QFont small = grid("StringGrid1")->font();
    QFont large = small;
    // QFontInfo gives the size actually in use, whereas QFont::pixelSize() returns -1 for a font
    // set in points.
    large.setPixelSize(2 * QFontInfo(small).pixelSize());
    // The small font comes round again to catch measurements kept from the large one as well.
    for (const auto& [font, width] : {std::pair{small, 58}, {large, 116}, {small, 58}}) {
      const QFontMetrics metrics(font);
      for (const auto& c : cases) {
        const QString shown = ShownText(c.text, metrics, width);
        QVERIFY2(shown.startsWith(c.starts) && shown.endsWith(c.ends), qPrintable(shown));
        QVERIFY2(metrics.horizontalAdvance(shown) <= width + 2, qPrintable(shown));
        // A shortened text must also use its room: the space left over has to be less than three
        // of the font's widest characters. A text shown whole is exempt, since it may simply be
        // short.
        QVERIFY2(
            shown == c.text || metrics.horizontalAdvance(shown) > width - 3 * metrics.maxWidth(),
            qPrintable(shown));
      }
    }
    // Up to 161 characters pass unchanged. A longer text becomes its first 80, the ellipsis and
    // its last 80, again 161 in all; with "E-5" at the end, those last 80 are 77 sevens and the
    // three characters of the exponent.
    const struct {
      std::string text;
      QString shown;
    } displayed[] = {
        {"12,5", "12,5"},
        {std::string(161, '7'), QString(161, '7')},
        {std::string(162, '7'), QString(80, '7') + "…" + QString(80, '7')},
        {std::string(1000, '7') + "E-5", QString(80, '7') + "…" + QString(77, '7') + "E-5"},
        // whole characters: 2 bytes each
        {[] {
           std::string t;
           for (int i = 0; i < 200; ++i) t += "д";
           return t;
         }(),
         QString(80, QChar(u'д')) + "…" + QString(80, QChar(u'д'))},
        {[] {
           // 161 letters take 322 bytes in UTF-8 and still pass whole, so the limit counts
           // characters, not bytes.
           std::string t;
           for (int i = 0; i < 161; ++i) t += "д";
           return t;
         }(),
         QString(161, QChar(u'д'))},
    };
    for (const auto& d : displayed) QCOMPARE(DisplayText(d.text), d.shown);
  }

  void headingRowRules() {
    QTableView* result = grid("StringGrid2");
    QVERIFY(result->horizontalHeader()->isVisible());
    QCOMPARE(result->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    typeEditor("SpinEdit1", "1");
    QVERIFY(!result->horizontalHeader()->isVisible());
    // The heading does not return once a single-row size has hidden it. All three rows then belong
    // to the model, where at start-up one of them was the heading and the model had two.
    typeEditor("SpinEdit1", "3");
    QVERIFY(!result->horizontalHeader()->isVisible());
    QCOMPARE(result->model()->rowCount(), 3);
  }

  void tabWalksTheResultGrid() {
    QTableView* result = grid("StringGrid2");
    result->setFocus();
    result->setCurrentIndex(result->model()->index(0, 0));
    QTest::keyClick(result, Qt::Key_Tab);
    QCOMPARE(result->currentIndex(), result->model()->index(0, 1));
    result->setCurrentIndex(result->model()->index(0, 2));  // end of a row: on to the next
    QTest::keyClick(result, Qt::Key_Tab);
    QCOMPARE(result->currentIndex(), result->model()->index(1, 0));
    // With three rows and one of them shown as the heading, the model's last row is 1, so (1, 2)
    // is the last cell.
    result->setCurrentIndex(result->model()->index(1, 2));  // the last cell: back to the first
    QTest::keyClick(result, Qt::Key_Tab);
    QCOMPARE(result->currentIndex(), result->model()->index(0, 0));
    QTest::keyClick(result, Qt::Key_Backtab);  // and Shift+Tab back round
    QCOMPARE(result->currentIndex(), result->model()->index(1, 2));
    QTableView* data = grid("StringGrid1");
    data->setFocus();
    // The data grid does not keep Tab to itself: here the key moves the focus on to the result
    // grid.
    QTest::keyClick(data, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(result));
  }

  void exitClosesTheWindow() {
    // A half-finished operation must not keep the window from closing.
    form->workspace().PendingOperation = "+";
    click(button("BitBtn1"));
    QVERIFY(!form->isVisible());
  }

  void gridModelPassesQtChecks() {
    // The tester repeats its checks whenever the model signals a change, so it is attached before
    // the resize and the edit, and has to outlive them. In this mode a broken rule is reported as
    // a test failure.
    QAbstractItemModelTester tester(grid("StringGrid1")->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    typeEditor("SpinEdit1", "5");
    typeInto(2, 1, "x");
    QAbstractItemModelTester result_tester(grid("StringGrid2")->model(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
    click(button("Button10"));
  }
};

// Supplies main() with the application object that widgets need. As the Q_OBJECT class is defined
// in this source file, the generated moc code has to be included after it.
QTEST_MAIN(FormTest)
#include "form_test.moc"
