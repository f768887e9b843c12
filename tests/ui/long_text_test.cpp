// Texts of megabytes in cells, editors and the error box: nothing is cut, nothing lays out
// the whole text, and the window goes on answering.
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "form_fixture.h"
#include "ui/elision.h"
#include "ui/error_box.h"

class LongTextTest : public FormFixture {
  Q_OBJECT

 private slots:
  void init() { OpenForm(); }
  void cleanup() { CloseForm(); }

  // A 12 x 4 block of 1,000,000-character texts pasted, shown, and a command after it.
  void pasteOfMegabyteTextsThenAClick() {
    typeEditor("SpinEdit1", "12");
    typeEditor("SpinEdit2", "4");
    const QString cell(1'000'000, '7');
    QStringList rows;
    for (int r = 0; r < 12; ++r) rows << QStringList(4, cell).join('\t');
    QApplication::clipboard()->setText(rows.join('\n'));
    QTableView* data = grid("StringGrid1");
    data->setFocus();
    data->setCurrentIndex(data->model()->index(0, 0));
    QTest::keyClick(data, Qt::Key_V, Qt::ControlModifier);
    CheckMirror();
    QCOMPARE(ws().StringGrid1.Cells(3, 11).size(), std::size_t{1'000'000});
    click(button("Button10"));  // refused: not square; the window answers
    QCOMPARE(status(), QString("Матрица не квадратная!"));
    CheckMirror();
    QCOMPARE(ws().StringGrid1.Cells(0, 0).size(), std::size_t{1'000'000});
  }

  // The box for a 4,000,000-character text shows its ends, holds the whole text, and closes
  // on Escape and on Enter.
  void errorBoxOfAHugeTextHoldsItWhole() {
    const QString message =
        "'" + QString(4'000'000, '9') + "' is not a valid floating point value.";
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
      std::unique_ptr<QMessageBox> box(MakeErrorBox(form.get(), "linearium", message));
      box->setWindowModality(Qt::NonModal);  // shown, not run, so the test goes on
      box->show();
      QVERIFY(QTest::qWaitForWindowExposed(box.get()));
      QVERIFY(box->text().size() < 400);
      QVERIFY(box->text().startsWith(message.left(elision::kEnds)));
      QVERIFY(box->text().endsWith("' is not a valid floating point value."));
      auto* whole = box->findChild<QPlainTextEdit*>("WholeMessage");
      QVERIFY(whole != nullptr);
      QCOMPARE(whole->toPlainText().remove('\n'), message);
      QTest::keyClick(box.get(), key);
      QVERIFY2(!box->isVisible(), "the box stays open");
    }
    QVERIFY(MakeErrorBox(form.get(), "t", "short")->findChild<QPlainTextEdit*>() == nullptr);
  }

  // The status memo holds a status of up to 2001 characters whole and shows a longer one (a
  // large characteristic polynomial written out runs to 160,000) by its first and last 1000,
  // which it lays out in a millisecond rather than seventy.
  void statusMemoShowsTheEndsOfAHugeStatus() {
    auto* memo = control<QPlainTextEdit>("Memo1");
    for (const int length : {2001, 2002, 160'000}) {
      // Counted in characters: λ takes two bytes.
      std::string text = "λ";
      for (int i = 1; i < length; ++i) text += static_cast<char>('0' + i % 10);
      ws().Memo1.text = text;
      form->Refresh();
      const QString whole = QString::fromStdString(text);
      if (whole.size() <= 2001) {
        QCOMPARE(memo->toPlainText(), whole);
      } else {
        QCOMPARE(memo->toPlainText(), whole.left(1000) + QChar(elision::kMark) + whole.right(1000));
      }
    }
    ws().Memo1.text = "Выполнено";
    form->Refresh();
    QCOMPARE(memo->toPlainText(), QString("Выполнено"));
  }

  // No text box cuts what is pasted: an open cell editor and the rows editor.
  void fortyThousandCharactersPastedWhole() {
    const QString long_text(40'000, '5');
    QTableView* data = grid("StringGrid1");
    data->setFocus();
    data->setCurrentIndex(data->model()->index(1, 1));
    QTest::keyClick(data, Qt::Key_F2);
    auto* cell_editor = qobject_cast<QLineEdit*>(focused());
    QVERIFY(cell_editor != nullptr);
    QApplication::clipboard()->setText(long_text);
    QTest::keyClick(cell_editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(cell_editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(ws().StringGrid1.Cells(1, 1).size(), std::size_t{40'000});

    QApplication::clipboard()->setText(QString(40'000, '0') + "7");
    SizeEditorWidget* rows = editor("SpinEdit1");
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(rows, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ws().StringGrid1.RowCount(), 7);
    QVERIFY(errors.isEmpty());
  }
};

QTEST_MAIN(LongTextTest)
#include "long_text_test.moc"
