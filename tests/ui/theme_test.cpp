// The window under a dark desktop theme: every caption, text and grid line keeps at least 3:1
// contrast against what it is drawn on, because the window sets its own light palette.
#include <QLabel>
#include <QStyleOptionViewItem>
#include <cmath>

#include "form_fixture.h"

namespace {

double Luminance(const QColor& colour) {
  auto channel = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A desktop theme's dark palette, as a platform theme hands it to the application.
QPalette DarkPalette() {
  QPalette dark(QColor(255, 255, 255), QColor(53, 53, 53));
  dark.setColor(QPalette::Base, QColor(42, 42, 42));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, QColor(53, 53, 53));
  dark.setColor(QPalette::ButtonText, Qt::white);
  return dark;
}

}  // namespace

class ThemeTest : public FormFixture {
  Q_OBJECT

  struct Pair {
    QString what;
    QColor ink;
    QColor ground;
  };

  // Every caption, text and grid line of the window with what it is drawn on.
  QList<Pair> inkOnGround() {
    QList<Pair> pairs;
    for (QPushButton* b : form->findChildren<QPushButton*>())
      pairs.append({b->objectName(), b->palette().color(QPalette::ButtonText),
                    b->palette().color(QPalette::Button)});
    for (QLabel* label : form->findChildren<QLabel*>())
      pairs.append({label->objectName(), label->palette().color(QPalette::WindowText),
                    label->palette().color(QPalette::Window)});
    for (QWidget* box :
         {static_cast<QWidget*>(control<QPlainTextEdit>("Memo1")),
          static_cast<QWidget*>(control<QPlainTextEdit>("Memo2")),
          static_cast<QWidget*>(editor("SpinEdit1")), static_cast<QWidget*>(editor("SpinEdit2"))})
      pairs.append({box->objectName(), box->palette().color(QPalette::Text),
                    box->palette().color(QPalette::Base)});
    for (const char* name : {"StringGrid1", "StringGrid2"}) {
      QTableView* view = grid(name);
      const QColor base = view->palette().color(QPalette::Base);
      pairs.append({name, view->palette().color(QPalette::Text), base});
      QStyleOptionViewItem option;
      option.initFrom(view);
      const QColor line = QColor::fromRgba(static_cast<QRgb>(
          view->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view)));
      pairs.append({QString(name) + " grid lines", line, base});
    }
    QHeaderView* heading = grid("StringGrid2")->horizontalHeader();
    pairs.append({"heading row", heading->palette().color(QPalette::ButtonText),
                  heading->palette().color(QPalette::Button)});
    return pairs;
  }

 private slots:
  void cleanup() {
    CloseForm();
    QApplication::setPalette(QApplication::style()->standardPalette());
  }

  // At least 3:1 everywhere; a caption whose own colour gives less even on the light face
  // (the fuchsia help caption) keeps exactly its light-theme contrast.
  void everyCaptionTextAndGridLineStaysReadable() {
    OpenForm();
    QMap<QString, double> light;
    for (const Pair& pair : inkOnGround()) light[pair.what] = Contrast(pair.ink, pair.ground);
    CloseForm();
    QApplication::setPalette(DarkPalette());
    OpenForm();
    for (const Pair& pair : inkOnGround()) {
      const double contrast = Contrast(pair.ink, pair.ground);
      QVERIFY2(contrast >= std::min(3.0, light.value(pair.what)) - 1e-9,
               qPrintable(QString("%1: %2 on %3, %4:1")
                              .arg(pair.what, pair.ink.name(), pair.ground.name())
                              .arg(contrast, 0, 'f', 2)));
    }
    QVERIFY(light.value("Button1") >= 3.0);  // "СБРОС", black on the light face
  }
};

QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
