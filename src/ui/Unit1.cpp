#include "ui/Unit1.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QToolTip>
#include <algorithm>
#include <iterator>
#include <memory>

#include "commands/command_table.h"
#include "files/grid_files.h"
#include "linearium.h"
#include "ui/algebra_keys.h"
#include "ui/buttons.h"
#include "ui/cell_delegate.h"
#include "ui/derivation_panel.h"
#include "ui/elision.h"
#include "ui/error_box.h"
#include "ui/grid_keys.h"
#include "ui/grid_model.h"
#include "ui/grid_style.h"
#include "ui/heading_row.h"
#include "ui/look.h"
#include "ui/screen_reader_names.h"
#include "ui/size_editor.h"

namespace {

using layout::kClientHeight;
using layout::kClientWidth;
using layout::kColumnPitch;
using layout::kRowPitch;

// The status memo shows two lines and scrolls by keys: it holds a status whole up to twice
// this many characters (every message of the buttons is far shorter), else its two ends.
constexpr qsizetype kStatusEnds = 1000;

QPalette WithColours(QPalette palette, QPalette::ColorRole text_role, const QColor& text,
                     const QColor* background = nullptr) {
  palette.setColor(text_role, text);
  if (background != nullptr) palette.setColor(QPalette::Window, *background);
  return palette;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  look::RegisterFontSubstitutes();
  setObjectName("Form1");
  setWindowIcon(look::WindowIcon());
  setFont(look::Font("MS Sans Serif", 11, false));
  setAutoFillBackground(true);
  const QPalette light = look::LightPalette();
  QToolTip::setPalette(light);
  setPalette(
      WithColours(light, QPalette::WindowText, light.color(QPalette::WindowText), &look::kGreen));
  // Sizeable, never smaller than the layout; it opens at the layout's size.
  setMinimumSize(kClientWidth, kClientHeight);
  resize(kClientWidth, kClientHeight);
  setMouseTracking(true);

  ws_.beep = [] { QApplication::beep(); };
  present_error_ = [this](const QString& title, const QString& text) {
    const std::unique_ptr<QMessageBox> box(MakeErrorBox(this, title, text));
    box->exec();
  };

  runner_ = new StepRunner(ws_, this);
  runner_->SetRefresh([this] { Refresh(); });
  runner_->SetFailureShown([this](const QString& message, const linearium::TextPlace& place) {
    ShowErrorBox(message);
    PointAt(place);
  });
  shown_help_ = ws_.Memo2.lines;  // the panel is created holding its layout text
  CreateControls();
  panel_ = std::make_unique<DerivationPanel>(ws_);
  ConnectEvents();
  algebra_keys_ = new AlgebraKeys(this, ws_, *runner_);
  connect(algebra_keys_, &AlgebraKeys::Ran, this, [this](linearium::AlgebraCommand command) {
    panel_->CommandRan(linearium::CommandOf(command), runner_->LastStop());
  });
  Run(Action::kStartUp, [this] { linearium::FormCreate(ws_); });

  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() {
  panel_.reset();
  // The controls and models read the workspace, which is destroyed before QWidget deletes its
  // children: delete them first.
  const QObjectList children_first = children();
  qDeleteAll(children_first);
}

void TForm1::CreateControls() {
  auto label = [this](const char* name, QRect place, int pixels, const QColor& background) {
    auto* control = new QLabel(this);
    control->setObjectName(name);
    control->setGeometry(place);
    control->setFont(look::Font("Times New Roman", pixels, true));
    control->setAutoFillBackground(true);
    control->setPalette(
        WithColours(control->palette(), QPalette::WindowText, look::kYellow, &background));
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
  };
  auto* grid_style = new GridStyle(this);
  auto grid = [this, grid_style](const char* name, QRect place, CellGridModel* model, bool editable,
                                 bool heading) {
    auto* view = new QTableView(this);
    view->setStyle(grid_style);
    view->setObjectName(name);
    view->setGeometry(place);
    auto* heading_row = new HeadingRow(view);
    view->setHorizontalHeader(heading_row);
    view->setModel(model);
    // Cells of 64 x 24 pixels, each with its 1-pixel grid line: a pitch of 65 x 25.
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setDefaultSectionSize(kRowPitch);
    QHeaderView* columns = view->horizontalHeader();
    columns->setDefaultSectionSize(kColumnPitch);
    columns->setMinimumSectionSize(1);
    columns->setFixedHeight(kRowPitch);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);  // like the cells below
    columns->setSectionsClickable(false);
    columns->setSectionResizeMode(heading ? QHeaderView::Interactive : QHeaderView::Fixed);
    columns->setVisible(heading);
    QPalette header = columns->palette();
    header.setColor(QPalette::Window, header.color(QPalette::Base));  // the window colour
    header.setColor(QPalette::Button, header.color(QPalette::Base));
    columns->setPalette(header);
    connect(model, &CellGridModel::HeadingChanged, heading_row, &HeadingRow::TextsChanged);
    // The heading row shows whether the selection copies it.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, heading_row->viewport(),
            qOverload<>(&QWidget::update));
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view->setEditTriggers(editable ? QAbstractItemView::DoubleClicked |
                                         QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed
                                   : QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(!editable);  // Tab leaves the data grid, walks the result grid
    view->setWordWrap(false);
    auto* delegate = new CellDelegate(view);
    view->setItemDelegate(delegate);
    if (editable)  // a block pasted into an open editor: the edit, then the block, one step
      delegate->block_paste = [this](const std::function<void()>& commit) {
        Run(Action::kPaste, [&] {
          commit();
          PasteIntoDataGrid();
        });
      };
    return view;
  };
  auto memo = [this](const char* name, const char* text, QRect place, bool scroll) {
    auto* control = new QPlainTextEdit(QString::fromUtf8(text), this);
    control->setObjectName(name);
    control->setGeometry(place);
    control->setReadOnly(true);
    control->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    control->setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    control->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    control->setTabChangesFocus(true);
    return control;
  };
  auto editor = [this](const char* name, QRect place) {
    auto* control = new SizeEditorWidget(this);
    control->setObjectName(name);
    control->setGeometry(place);
    control->setTextSilently("0");
    return control;
  };
  // Layout order is creation and stacking order: the help panel lies over the result grid.
  model1_ = new CellGridModel(ws_.StringGrid1, true, this);
  model2_ = new CellGridModel(ws_.StringGrid2, false, this);
  model3_ = new CellGridModel(ws_.StringGrid3, false, this);
  model1_->SetEditRunner(
      [this](const std::function<void()>& edit) { Run(Action::kCellEdit, edit); });
  Label1 = label("Label1", {0, 0, 112, 26}, 24, look::kBlue);
  Label2 = label("Label2", {440, 0, 143, 26}, 24, look::kBlue);
  StringGrid1 = grid("StringGrid1", {0, 32, 257, 321}, model1_, true, false);
  StringGrid2 = grid("StringGrid2", {328, 32, 257, 321}, model2_, false, true);
  Label3 = label("Label3", {176, 0, 68, 22}, 19, look::kMaroon);
  Label4 = label("Label4", {336, 0, 91, 19}, 16, look::kMaroon);
  CreateButtons();
  Memo1 = memo("Memo1", "Memo1", {256, 360, 329, 41}, false);
  StringGrid3 = grid("StringGrid3", {584, 352, 1, 1}, model3_, true, false);
  StringGrid3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid3->setFocusPolicy(Qt::NoFocus);
  StringGrid3->hide();
  SpinEdit1 = editor("SpinEdit1", {248, 0, 41, 22});
  SpinEdit2 = editor("SpinEdit2", {296, 0, 41, 22});
  Memo2 = memo("Memo2", "Memo2", {328, 32, 257, 321}, true);
  BitBtn2->setCursor(Qt::WhatsThisCursor);
  BitBtn2->setIcon(look::HelpGlyph());
  BitBtn2->setIconSize({18, 18});

  // The buttons are made together from their table; the stacking follows the layout order.
  layout::StackAndChainFocus(this);
  SayAgain();
  follower_ = std::make_unique<layout::Follower>(this);

  // Pointer events on a control stay with it: only the background and the help button reach
  // the window's own handlers.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    child->setAttribute(Qt::WA_NoMousePropagation);
}

void TForm1::SayAgain() {
  setWindowTitle(tr("ЛИНЕАРИУМ"));
  Label1->setText(tr("ДАННЫЕ"));
  Label2->setText(tr("РЕЗУЛЬТАТ"));
  Label3->setText(tr("СТРОК"));
  Label4->setText(tr("СТОЛБЦОВ"));
  for (const buttons::Button& entry : buttons::kButtons) {
    auto* control = findChild<QPushButton*>(entry.name);
    control->setText(buttons::Caption(entry));
  }
  // The words a screen reader and a tooltip give, after the captions (a tooltip names the key).
  DescribeForScreenReaders(this);
  result_description_ = StringGrid2->accessibleDescription();
  DescribeResults();
  // The help text, when it is open, in the language now spoken.
  if (ws_.Memo2.visible) {
    ws_.Memo2.lines = linearium::HelpText();
    Refresh();
  }
  if (panel_) panel_->SayAgain();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  if (follower_) follower_->Place(size());
  QWidget::resizeEvent(event);
}

void TForm1::CreateButtons() {
  const QColor text = palette().color(QPalette::WindowText);
  auto ink = [&text](buttons::Ink ink) {
    switch (ink) {
      case buttons::Ink::kBlack:
        return look::kBlack;
      case buttons::Ink::kRed:
        return look::kRed;
      case buttons::Ink::kFuchsia:
        return look::kFuchsia;
      case buttons::Ink::kText:
        break;
    }
    return text;
  };
  for (const buttons::Button& entry : buttons::kButtons) {
    auto* control = new QPushButton(this);
    control->setObjectName(entry.name);
    control->setGeometry(entry.place);
    control->setFont(look::Font(entry.family, entry.pixels, entry.bold));
    control->setPalette(WithColours(control->palette(), QPalette::ButtonText, ink(entry.ink)));
    control->setCursor(Qt::PointingHandCursor);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    control->setAutoDefault(true);  // Enter presses the focused button, as Space does
    control->setCheckable(entry.pending != nullptr);
    if (entry.pending != nullptr) pending_buttons_.emplace_back(control, entry.pending);
  }
  BitBtn1 = findChild<QPushButton*>("BitBtn1");
  chosen_grid_ = StringGrid1;
  BitBtn2 = findChild<QPushButton*>("BitBtn2");
}

void TForm1::ConnectEvents() {
  using Handler = buttons::Handler;
  auto on = [this](auto* sender, auto signal, Action action, Handler handler) {
    connect(sender, signal, this,
            [this, action, handler] { Run(action, [this, handler] { handler(ws_); }); });
  };
  for (const buttons::Button& entry : buttons::kButtons) {
    auto* control = findChild<QPushButton*>(entry.name);
    if (const std::optional<linearium::Command> command = linearium::CommandOfButton(entry.name)) {
      on(control, &QPushButton::clicked, Action::kCommand, linearium::Describe(*command).run);
      // After the command's own run: "Ход решения" explains it.
      connect(control, &QPushButton::clicked, this,
              [this, command = *command] { panel_->CommandRan(command, runner_->LastStop()); });
    } else if (entry.click != nullptr) {
      on(control, &QPushButton::clicked, Action::kHelpToggle, entry.click);
    } else {
      connect(control, &QPushButton::clicked, this, [this] { window()->close(); });
    }
    on(control, &QWidget::customContextMenuRequested, Action::kHint, entry.hint);
  }
  // "Ход решения" follows the result cell the user chooses: the current cell, or a heading
  // cell pressed.
  connect(StringGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid())
              panel_->ChooseCell(current.column(), model2_->GridRow(current.row()));
          });
  static_cast<HeadingRow*>(StringGrid2->horizontalHeader())->SetStale([this] {
    return ws_.results_stale;
  });
  static_cast<HeadingRow*>(StringGrid2->horizontalHeader())->SetColumnLabel([this](int column) {
    const auto& labels = ws_.result_column_labels;
    return column >= 0 && column < static_cast<int>(labels.size())
               ? QString::fromStdString(labels[column])
               : QString();
  });
  connect(static_cast<HeadingRow*>(StringGrid2->horizontalHeader()), &HeadingRow::CellPressed, this,
          [this](int column) { panel_->ChooseCell(column, 0); });
  // The calculator's keys, in its window wherever the focus is (the menu bar keeping the
  // keyboard after F10 or Alt included) and in "Ход решения" beside it (which a click may have
  // activated): one application-wide shortcut each, the key's one owner.
  auto everywhere = [this](const QKeySequence& key, auto&& slot) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::ApplicationShortcut);
    connect(shortcut, &QShortcut::activated, this, slot);
  };
  // Undo and redo; inside an open cell editor the editor takes these keys for its typing.
  for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Undo))
    everywhere(key, [this] { runner_->Undo(); });
  // Redo on Ctrl+Shift+Z and Ctrl+Y, and on whatever else the platform binds to it; one
  // shortcut per key, or Qt would find them ambiguous and run none.
  QList<QKeySequence> redo_keys = QKeySequence::keyBindings(QKeySequence::Redo);
  for (const QKeySequence& key :
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
    if (!redo_keys.contains(key)) redo_keys.append(key);
  for (const QKeySequence& key : redo_keys) everywhere(key, [this] { runner_->Redo(); });
  // The result grid shows exact values in place of its texts, or its texts again.
  everywhere(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), [this] { ToggleExactView(); });
  everywhere(QKeySequence(Qt::Key_F3), [this] { ToggleDerivationPanel(); });
  // In "Ход решения": Esc closes it, and the exact copy of the grid chosen last works as in the
  // calculator's window (where the grids answer it themselves).
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), panel_.get()), &QShortcut::activated,
          panel_.get(), &QWidget::hide);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), panel_.get()),
          &QShortcut::activated, this, [this] { CopyFromChosenGrid(CopyKind::kExact); });
  // Wider and narrower cells; Ctrl+= is Ctrl+Plus without Shift on most layouts.
  for (const QKeyCombination key : {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal})
    connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
            [this] { StepCellWidth(1); });
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), this), &QShortcut::activated, this,
          [this] { StepCellWidth(-1); });
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this), &QShortcut::activated, this,
          &TForm1::ResetCellWidth);
  // The caption's Alt+С, also on a Latin keyboard layout: the same key gives Latin C there.
  connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_C), this), &QShortcut::activated, BitBtn2,
          &QPushButton::click);
  for (QTableView* view : {StringGrid1, StringGrid2})
    view->setContextMenuPolicy(Qt::CustomContextMenu);
  on(StringGrid1, &QWidget::customContextMenuRequested, Action::kHint,
     linearium::StringGrid1ContextPopup);
  on(StringGrid2, &QWidget::customContextMenuRequested, Action::kHint,
     linearium::StringGrid2ContextPopup);

  connect(SpinEdit1, &SizeEditorWidget::textChangedByUser, this, [this](const QString& text) {
    Run(Action::kSizeEditor, [this, text] { ws_.SpinEdit1.SetText(text.toStdString()); });
  });
  connect(SpinEdit2, &SizeEditorWidget::textChangedByUser, this, [this](const QString& text) {
    Run(Action::kSizeEditor, [this, text] { ws_.SpinEdit2.SetText(text.toStdString()); });
  });

  BitBtn1->setMouseTracking(true);
  BitBtn2->setMouseTracking(true);
  for (QObject* watched : {static_cast<QObject*>(BitBtn1), static_cast<QObject*>(BitBtn2),
                           static_cast<QObject*>(StringGrid1), static_cast<QObject*>(StringGrid2),
                           static_cast<QObject*>(StringGrid2->viewport()),
                           static_cast<QObject*>(StringGrid2->horizontalHeader()->viewport()),
                           static_cast<QObject*>(Memo2->viewport())})
    watched->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && (watched == StringGrid1 || watched == StringGrid2))
    chosen_grid_ = static_cast<QTableView*>(watched);
  if (event->type() == QEvent::KeyPress && (watched == StringGrid1 || watched == StringGrid2))
    return GridKeyPress(static_cast<QTableView*>(watched), static_cast<QKeyEvent*>(event));
  if (event->type() == QEvent::MouseMove) {
    if (watched == BitBtn1) Run(Action::kPointer, [this] { linearium::BitBtn1MouseMove(ws_); });
    if (watched == BitBtn2) Run(Action::kPointer, [this] { linearium::FormMouseMove(ws_); });
  } else if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == Memo2->viewport()) {
      Run(Action::kPointer, [this] { linearium::FormClick(ws_); });
      return true;
    }
    if (watched == StringGrid2->viewport() ||
        watched == StringGrid2->horizontalHeader()->viewport())
      Run(Action::kResultReset, [this] { linearium::StringGrid2DblClick(ws_); });
  }
  return QWidget::eventFilter(watched, event);
}

bool TForm1::GridKeyPress(QTableView* view, QKeyEvent* event) {
  const bool data = view == StringGrid1;
  // A key with a text opens an entry begun by typing, which the arrows commit.
  // (While an editor is open, keys reach it, not the view.)
  if (data && !event->text().isEmpty() && event->text().at(0).isPrint() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    if (auto* delegate = qobject_cast<CellDelegate*>(view->itemDelegate()))
      delegate->TypingStarts();
  if (GridClipboardKey(view, data ? *model1_ : *model2_, event, data ? DataPaste() : PasteStep()))
    return true;
  // Tab walks the result grid's cells; Ctrl+Tab leaves it, as it leaves any grid.
  if (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ControlModifier)) {
    focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
    return true;
  }
  if (event->key() == Qt::Key_Backtab && (event->modifiers() & Qt::ControlModifier)) {
    focusNextPrevChild(false);
    return true;
  }
  return false;
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    Run(Action::kPointer, [this] { linearium::FormClick(ws_); });
  QWidget::mouseReleaseEvent(event);
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
  Run(Action::kPointer, [this] { linearium::FormMouseMove(ws_); });
  QWidget::mouseMoveEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
  // The regional settings changed: later conversions use the new separator, and the exact
  // values shown of typed texts are read with it.
  if (event->type() == QEvent::LocaleChange) {
    linearium::SetDecimalSeparator(linearium::DecimalSeparatorOfLocale(""));
    model2_->ShowAgain();
  }
  QWidget::changeEvent(event);
}

void TForm1::PointAt(const linearium::TextPlace& place) {
  // The text the command stopped on gets the focus, ready to be typed again.
  if (place.editor != nullptr) {
    SizeEditorWidget* editor = place.editor == &ws_.SpinEdit1 ? SpinEdit1 : SpinEdit2;
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
    return;
  }
  const bool data = place.grid == &ws_.StringGrid1;
  if (!data && place.grid != &ws_.StringGrid2) return;
  QTableView* view = data ? StringGrid1 : StringGrid2;
  const CellGridModel& model = data ? *model1_ : *model2_;
  view->setFocus(Qt::OtherFocusReason);
  const QModelIndex cell = model.IndexOfCell(place.col, place.row);
  if (cell.isValid()) {
    view->setCurrentIndex(cell);
    view->scrollTo(cell);
  } else if (place.row < model.GridRow(0)) {
    // A heading-row cell cannot be current: the row under it comes into view.
    view->scrollTo(model.IndexOfCell(place.col, model.GridRow(0)));
  }
}

void TForm1::ShowErrorBox(const QString& message) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  const QString title = QString::fromStdString(
      linearium::ErrorBoxTitle(QCoreApplication::applicationFilePath().toStdString()));
  present_error_(title, QString::fromStdString(linearium::ErrorBoxText(message.toStdString())));
}

QPushButton* TForm1::CommandButton(const char* name) const { return findChild<QPushButton*>(name); }

void TForm1::CopyFromChosenGrid(CopyKind kind) {
  CopySelected(chosen_grid_, chosen_grid_ == StringGrid1 ? *model1_ : *model2_, kind);
}

void TForm1::SelectAllInChosenGrid() { chosen_grid_->selectAll(); }

void TForm1::PasteIntoDataGrid() { PasteAtCurrent(StringGrid1, *model1_, DataPaste()); }

PasteStep TForm1::DataPaste(bool as_matrix) {
  return [this, as_matrix](int col, int row, const std::string& text) {
    Run(Action::kPaste, [&] { linearium::PasteIntoData(ws_, col, row, text, as_matrix); });
  };
}

void TForm1::PasteAsMatrix() { PasteAtCurrent(StringGrid1, *model1_, DataPaste(true)); }

void TForm1::ToggleExactView() {
  model2_->SetShowExact(!model2_->ShowsExact());
  // The heading row's tint, and the words a screen reader gives the grid, say which view it is.
  StringGrid2->horizontalHeader()->viewport()->update();
  DescribeResults();
}

void TForm1::DescribeResults() {
  QString description = result_description_;
  if (model2_->ShowsExact())
    description += " " + tr("Показаны точные значения: дроби вместо текстов.");
  if (ws_.results_stale) description += " " + HeadingRow::StaleText() + ".";
  if (!ws_.result_column_labels.empty()) {
    QStringList labels;
    for (const std::string& label : ws_.result_column_labels)
      labels << QString::fromStdString(label);
    description += " " + tr("Столбцы: %1.").arg(labels.join(", "));
  }
  if (StringGrid2->accessibleDescription() != description)
    StringGrid2->setAccessibleDescription(description);
}

bool TForm1::ShowsExactView() const { return model2_->ShowsExact(); }

void TForm1::ToggleDerivationPanel() {
  if (panel_->isVisible()) {
    panel_->hide();
    return;
  }
  if (panel_placed_) {
    panel_->show();
    return;
  }
  // Beside the window, never over its controls: on its right, or on its left where the screen
  // has no room on the right.
  const QRect frame = window()->frameGeometry();
  QPoint place(frame.right() + 8, frame.top());
  if (const QScreen* screen = window()->screen()) {
    const QRect room = screen->availableGeometry();
    const int width = panel_->frameGeometry().width();
    if (place.x() + width > room.right() && frame.left() - 8 - width >= room.left())
      place.setX(frame.left() - 8 - width);
  }
  panel_->move(place);
  panel_->show();
  panel_placed_ = true;  // shown again, it stands where the user left it
}

void TForm1::PlaceDerivationPanel(const QRect& geometry) {
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(geometry)) {
      panel_->setGeometry(geometry);
      panel_placed_ = true;
      return;
    }
}

QRect TForm1::DerivationPanelPlace() const { return panel_placed_ ? panel_->geometry() : QRect(); }

void TForm1::RestoreColumnPitch(int pitch) {
  if (pitch == layout::kColumnPitch) return SetColumnPitch(pitch);
  for (const int step : layout::kColumnPitches)
    if (step == pitch) return SetColumnPitch(pitch);
}

void TForm1::StepCellWidth(int steps) {
  const auto& pitches = layout::kColumnPitches;
  const int count = static_cast<int>(std::size(pitches));
  int at = 0;
  while (at + 1 < count && pitches[at] < column_pitch_) ++at;
  SetColumnPitch(pitches[std::clamp(at + steps, 0, count - 1)]);
}

void TForm1::ResetCellWidth() { SetColumnPitch(kColumnPitch); }

void TForm1::SetColumnPitch(int pitch) {
  column_pitch_ = pitch;
  for (QTableView* view : {StringGrid1, StringGrid2, StringGrid3}) {
    QHeaderView* columns = view->horizontalHeader();
    columns->setDefaultSectionSize(pitch);
    for (int i = 0; i < columns->count(); ++i) columns->resizeSection(i, pitch);
  }
}

void TForm1::LoadMatrix(const linearium::files::Matrix& matrix) {
  Run(Action::kFileOpen, [this, &matrix] { linearium::files::LoadMatrix(ws_, matrix); });
}

void TForm1::Refresh() {
  model1_->Refresh();
  model2_->Refresh();
  StringGrid2->horizontalHeader()->setVisible(ws_.StringGrid2.FixedRows() > 0);
  if (ws_.results_stale != shown_stale_) {
    shown_stale_ = ws_.results_stale;
    StringGrid2->horizontalHeader()->viewport()->update();
  }
  DescribeResults();

  // A status can run to a hundred thousand characters (a large characteristic polynomial
  // written out), which the memo would take tens of milliseconds to lay out: past
  // kStatusEnds characters at each end it shows the ends, as cells do.
  const QString status = elision::Ends(ws_.Memo1.text, kStatusEnds);
  if (Memo1->toPlainText() != status) Memo1->setPlainText(status);

  if (ws_.Memo2.lines != shown_help_) {
    shown_help_ = ws_.Memo2.lines;
    QStringList lines;
    for (const std::string& line : shown_help_) lines << QString::fromStdString(line);
    Memo2->setPlainText(lines.join('\n'));
  }
  Memo2->setVisible(ws_.Memo2.visible);

  // A two-step operation's button stays down while the operation waits for its second press.
  for (const auto& [button, pending] : pending_buttons_)
    button->setChecked(ws_.PendingOperation == pending);

  SpinEdit1->setTextSilently(QString::fromStdString(ws_.SpinEdit1.Text()));
  SpinEdit2->setTextSilently(QString::fromStdString(ws_.SpinEdit2.Text()));
  // "Ход решения" shows the results as they now stand (an undo may have changed them).
  if (panel_) panel_->Update();
}
