// Shows the calculator's window on the display it is given, optionally with one of its menus
// open, or with random numbers in cells made N steps wider (Ctrl+Plus N times), and saves what
// the display shows of it, as a user sees it. Used by scripts/screenshot under a virtual
// display:
//   linearium_window_shot out.png [menu title | +N | panel | panel-reduced | stale]
// (LANGUAGE=en: in English; "panel": "Ход решения" beside the window after the determinant of a 3 x
// 3 matrix; "panel-reduced": after the reduced form of a system's 3 x 4 augmented matrix; "stale":
// a determinant whose data cell was typed over afterwards.)
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "ui/Unit1.h"
#include "ui/algebra_keys.h"
#include "ui/derivation_panel.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/step_runner.h"
#include "workspace/convert.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s out.png [menu title]\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setStyle("Fusion");
  linearium::SetDecimalSeparator(linearium::DecimalSeparatorOfLocale(""));
  MainWindow window;
  window.show();
  // LANGUAGE=en shows it in English, switched to as a user switches, after it is shown.
  if (!language::Apply(language::AtStart({}, {}, qgetenv("LANGUAGE"))))
    std::fprintf(stderr, "the language could not be applied\n");
  QCursor::setPos(0, 0);  // the pointer away from the window: no control shown hovered
  const QString out = QString::fromLocal8Bit(argv[1]);
  QString title = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  QWidget* beside = nullptr;
  if (title == "stale") {
    linearium::Workspace& ws = window.form().workspace();
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) ws.StringGrid1.SetCells(c, r, r == c ? "2" : "1");
    window.form().Refresh();
    window.form().CommandButton("Button2")->click();
    window.form().runner().Run(Action::kCellEdit, [&] { ws.StringGrid1.SetCells(0, 0, "5"); });
    title.clear();
  }
  if (title.startsWith("panel")) {
    linearium::Workspace& ws = window.form().workspace();
    const bool reduced = title == "panel-reduced" || title == "panel-null";
    const char* square[3][4] = {{"2", "1", "-1"}, {"-3", "-1", "2"}, {"-2", "1", "2"}};
    const char* augmented[3][4] = {
        {"1", "2", "-1", "3"}, {"2", "4", "1", "0"}, {"1", "2", "2", "-3"}};
    if (reduced) ws.SpinEdit2.SetText("4");
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < (reduced ? 4 : 3); ++c)
        ws.StringGrid1.SetCells(c, r, reduced ? augmented[r][c] : square[r][c]);
    window.form().Refresh();
    if (reduced)
      window.form().algebraKeys().Start(title == "panel-null"
                                            ? linearium::AlgebraCommand::kNullSpace
                                            : linearium::AlgebraCommand::kReducedForm);
    else
      window.form().CommandButton("Button2")->click();
    window.form().ToggleDerivationPanel();
    beside = &window.form().derivationPanel();
    title.clear();
  }
  if (title.startsWith('+')) {
    window.form().CommandButton("Button13")->click();  // RND
    window.form().StepCellWidth(title.mid(1).toInt());
    title.clear();
  }
  QMenu* open = nullptr;
  QTimer::singleShot(1500, [&] {
    for (QAction* action : window.menuBar()->actions())
      if (!title.isEmpty() && action->text().remove('&') == title) {
        window.menuBar()->setActiveAction(action);
        open = action->menu();
      }
  });
  QTimer::singleShot(2500, [&] {
    QRect shown = window.frameGeometry();
    if (open != nullptr && open->isVisible()) shown |= open->geometry();
    if (beside != nullptr) shown |= beside->frameGeometry();
    const QPixmap shot = QApplication::primaryScreen()->grabWindow(0, shown.x(), shown.y(),
                                                                   shown.width(), shown.height());
    app.exit(shot.save(out) ? 0 : 1);
  });
  return app.exec();
}
