// The commands of any order from their keys: each key's result and status, the keys on a grid
// and inside a cell editor, undo, and the progress dialog with its cancel.
#include "ui/algebra_keys.h"

#include <QLineEdit>
#include <QProgressDialog>
#include <fstream>
#include <random>

#include "form_fixture.h"
#include "history/history.h"

class AlgebraKeysTest : public FormFixture {
  Q_OBJECT

  QStringList result() { return GridRows(ws().StringGrid2); }

 private slots:
  void init() { OpenForm(); }
  void cleanup() { CloseForm(); }

  void eachKeyWritesItsResultAndStatus() {
    const struct {
      Qt::Key key;
      QStringList result;
      QString status;
    } cases[] = {
        {Qt::Key_R, {"2 ", " "}, "Ранг матрицы: 2"},
        {Qt::Key_E, {"1 0", "0 1"}, "Приведённый ступенчатый вид: ранг 2"},
        {Qt::Key_D, {"-2 ", " "}, "Определитель порядка 2"},
        {Qt::Key_I, {"-2 1", "1.5 -0.5"}, "Обратная матрица порядка 2"},
        {Qt::Key_L, {"-1", "1.5"}, "Единственное решение"},
    };
    for (const auto& c : cases) {
      setData({{"1", "2"}, {"3", "4"}});
      if (c.key == Qt::Key_L) setData({{"1", "2", "2"}, {"3", "4", "3"}});
      QTest::keyClick(form.get(), c.key, Qt::ControlModifier);
      QCOMPARE(result(), c.result);
      QCOMPARE(status(), c.status);
      CheckMirror();
      // One step, undone whole.
      QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
      QVERIFY(ws().StringGrid2.Cells(0, 0).empty());
    }
    QCOMPARE(errors, QStringList());
  }

  // In an open cell editor a key commits the typing first, then runs on what was typed.
  void keysWorkOnAGridAndCommitAnOpenCellEditor() {
    setData({{"1", "2"}, {"2", "4"}});
    QTableView* data = grid("StringGrid1");
    data->setFocus();
    QTest::keyClick(data, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(status(), QString("Ранг матрицы: 1"));
    ws().ClearStatus();
    form->Refresh();
    data->setCurrentIndex(data->model()->index(0, 0));
    QTest::keyClick(data, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(focused());
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "5");
    QTest::keyClick(editor, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(status(), QString("Ранг матрицы: 2"));
    QCOMPARE(ws().StringGrid1.Cells(0, 0), std::string("5"));
    QVERIFY(qobject_cast<QLineEdit*>(focused()) == nullptr);  // the editor is closed
    form->runner().Undo();                                    // the command
    form->runner().Undo();                                    // the typing
    QCOMPARE(ws().StringGrid1.Cells(0, 0), std::string("1"));
  }

  void refusalsAndErrorsAsTheButtonsHaveThem() {
    setData({{"1", "2", "3"}, {"4", "5", "6"}});
    QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(status(), QString("Матрица не квадратная!"));
    setData({{"1", "abc"}, {"3", "4"}});
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].endsWith("'abc' is not a valid floating point value."));
    QCOMPARE(grid("StringGrid1")->currentIndex(), grid("StringGrid1")->model()->index(0, 1));
  }

  // Each command runs on a thread of its own, which frees what the libraries kept for it: 500
  // exact inverses leave the process as large as a few did (each kept about 230 KB before).
  void fiveHundredCommandsLeaveMemoryFlat() {
    typeEditor("SpinEdit1", "12");
    typeEditor("SpinEdit2", "12");
    std::mt19937_64 random(12);
    for (int r = 0; r < 12; ++r)
      for (int c = 0; c < 12; ++c)
        ws().StringGrid1.SetCells(
            c, r, "0." + std::to_string(100000000000000 + random() % 899999999999999));
    auto resident_kb = [] {
      std::ifstream statm("/proc/self/statm");
      long pages = 0, resident = 0;
      statm >> pages >> resident;
      return resident * 4;
    };
    for (int i = 0; i < 20; ++i) QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier);
    const long before = resident_kb();
    for (int i = 0; i < 500; ++i) QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(status(), QString("Обратная матрица порядка 12"));
    QVERIFY2(resident_kb() - before < 20 * 1024,
             qPrintable(QString("grew by %1 KB").arg(resident_kb() - before)));
  }

  // A long command shows its progress; "Отмена" returns at once, leaving everything as it was.
  void theProgressDialogCancels() {
    watchdog.Allow(AlgebraKeys::kDialogName);
    typeEditor("SpinEdit1", "900");
    typeEditor("SpinEdit2", "900");
    click(button("Button13"));  // RND
    const QStringList before = result();
    const std::string data_before(ws().StringGrid1.Cells(5, 5));
    const std::size_t steps = form->runner().History().Steps();
    bool shown = false, progressed = false;
    // The window's thread goes on with its timers (and painting) before the dialog is due.
    int ticks = 0, ticks_before_dialog = -1;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(10);
    ProgressDialogAnswer answer([&](QProgressDialog& dialog) {
      if (!shown) ticks_before_dialog = ticks;
      shown = true;
      // The bar follows the work: answered once it shows how far the work got.
      if (dialog.maximum() == 0 || dialog.value() <= 0) return;
      progressed = true;
      QCOMPARE(dialog.labelText(), QString("Обратная матрица"));
      // What a screen reader presses past the dialog changes nothing: the reset, undo, a
      // second command.
      button("Button1")->click();  // the reset, as a screen reader presses it
      QVERIFY(!form->runner().Undo());
      form->findChild<AlgebraKeys*>()->Start(linearium::AlgebraCommand::kRank);
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier);
    answer.Stop();
    QVERIFY(shown);
    QVERIFY2(ticks_before_dialog >= 10, qPrintable(QString::number(ticks_before_dialog)));
    QVERIFY(progressed);
    QCOMPARE(result(), before);
    QCOMPARE(std::string(ws().StringGrid1.Cells(5, 5)), data_before);
    QCOMPARE(form->runner().History().Steps(), steps);
    QCOMPARE(status(), QString());
    watchdog.Allow(QString());
  }

  // The data matrix is read on the command's thread, under the dialog: 250,000 texts of
  // "7E-4900" take seconds to read, and the window paints meanwhile and can cancel.
  void readingIsPartOfTheWorkUnderTheDialog() {
    watchdog.Allow(AlgebraKeys::kDialogName);
    typeEditor("SpinEdit1", "500");
    typeEditor("SpinEdit2", "500");
    for (int r = 0; r < 500; ++r)
      for (int c = 0; c < 500; ++c) ws().StringGrid1.SetCells(c, r, "7E-4900");
    form->Refresh();
    const QStringList before = result();
    const std::size_t steps = form->runner().History().Steps();
    bool shown = false;
    ProgressDialogAnswer answer([&](QProgressDialog& dialog) {
      shown = true;
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    answer.Stop();
    QVERIFY(shown);
    QCOMPARE(form->runner().History().Steps(), steps);
    QCOMPARE(result(), before);
    watchdog.Allow(QString());
  }
};

QTEST_MAIN(AlgebraKeysTest)
#include "algebra_keys_test.moc"
