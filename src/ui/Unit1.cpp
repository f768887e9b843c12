#include "ui/Unit1.h"

#include <QApplication>
#include <QClipboard>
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

#include "commands/clipboard.h"
#include "commands/guidance.h"
#include "linearium.h"
#include "ui/grid_model.h"
#include "ui/look.h"
#include "ui/size_editor.h"

namespace {

constexpr int kClientWidth = 585;
constexpr int kClientHeight = 401;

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
  setWindowTitle("ЛИНЕАРИУМ");
  setWindowIcon(look::WindowIcon());
  setFont(look::Font("MS Sans Serif", 11, false));
  setAutoFillBackground(true);
  setPalette(WithColours(palette(), QPalette::WindowText, palette().color(QPalette::WindowText),
                         &look::kGreen));
  setFixedSize(kClientWidth, kClientHeight);
  setMouseTracking(true);

  ws_.beep = [] { QApplication::beep(); };
  present_error_ = [this](const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, this);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
  };

  shown_help_ = ws_.Memo2.lines;  // the panel is created holding its layout text
  CreateControls();
  ConnectEvents();
  Run([this] { linearium::FormCreate(ws_); });

  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() {
  // The controls and models read the workspace, which is destroyed before QWidget deletes its
  // children: delete them first.
  const QObjectList children_first = children();
  qDeleteAll(children_first);
}

void TForm1::CreateControls() {
  auto label = [this](const char* name, const char* text, QRect place, int pixels,
                      const QColor& background) {
    auto* control = new QLabel(QString::fromUtf8(text), this);
    control->setObjectName(name);
    control->setGeometry(place);
    control->setFont(look::Font("Times New Roman", pixels, true));
    control->setAutoFillBackground(true);
    control->setPalette(
        WithColours(control->palette(), QPalette::WindowText, look::kYellow, &background));
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
  };
  auto grid = [this](const char* name, QRect place, CellGridModel* model, bool editable,
                     bool heading) {
    auto* view = new QTableView(this);
    view->setObjectName(name);
    view->setGeometry(place);
    view->setModel(model);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(24);
    QHeaderView* columns = view->horizontalHeader();
    columns->setDefaultSectionSize(64);
    columns->setMinimumSectionSize(1);
    columns->setFixedHeight(24);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);  // like the cells below
    columns->setSectionsClickable(false);
    columns->setSectionResizeMode(heading ? QHeaderView::Interactive : QHeaderView::Fixed);
    columns->setVisible(heading);
    QPalette header = columns->palette();
    header.setColor(QPalette::Window, header.color(QPalette::Base));  // the window colour
    header.setColor(QPalette::Button, header.color(QPalette::Base));
    columns->setPalette(header);
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view->setEditTriggers(editable ? QAbstractItemView::DoubleClicked |
                                         QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed
                                   : QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(!editable);  // Tab leaves the data grid, walks the result grid
    view->setWordWrap(false);
    return view;
  };
  auto button = [this](const char* name, const char* caption, QRect place, QFont font,
                       const QColor& colour) {
    auto* control = new QPushButton(QString::fromUtf8(caption), this);
    control->setObjectName(name);
    control->setGeometry(place);
    control->setFont(font);
    control->setPalette(WithColours(control->palette(), QPalette::ButtonText, colour));
    control->setCursor(Qt::PointingHandCursor);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    control->setAutoDefault(true);  // Enter presses the focused button, as Space does
    return control;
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
  const QColor text = palette().color(QPalette::WindowText);
  const QFont narrow_bold_11 = look::Font("Haettenschweiler", 11, true);
  const QFont narrow_bold_13 = look::Font("Haettenschweiler", 13, true);
  const QFont serif_bold_32 = look::Font("Times New Roman", 32, true);

  // Layout order is creation and stacking order: the help panel lies over the result grid.
  model1_ = new CellGridModel(ws_.StringGrid1, true, this);
  model2_ = new CellGridModel(ws_.StringGrid2, false, this);
  model3_ = new CellGridModel(ws_.StringGrid3, false, this);
  Label1 = label("Label1", "ДАННЫЕ", {0, 0, 112, 26}, 24, look::kBlue);
  Label2 = label("Label2", "РЕЗУЛЬТАТ", {440, 0, 143, 26}, 24, look::kBlue);
  StringGrid1 = grid("StringGrid1", {0, 32, 257, 321}, model1_, true, false);
  StringGrid2 = grid("StringGrid2", {328, 32, 257, 321}, model2_, false, true);
  Label3 = label("Label3", "СТРОК", {176, 0, 68, 22}, 19, look::kMaroon);
  Label4 = label("Label4", "СТОЛБЦОВ", {336, 0, 91, 19}, 16, look::kMaroon);
  Button[0] = nullptr;
  Button[1] = button("Button1", "СБРОС", {120, 0, 49, 25}, look::Font("Times New Roman", 11, true),
                     look::kBlack);
  Button[2] = button("Button2", "определитель", {256, 32, 75, 25}, narrow_bold_11, text);
  Button[3] = button("Button3", "обр. матрица", {256, 320, 73, 25}, narrow_bold_11, text);
  Button[4] =
      button("Button4", "миноры", {256, 64, 73, 25}, look::Font("Times New Roman", 16, true), text);
  Button[5] = button("Button5", "Х", {256, 192, 73, 25}, serif_bold_32, text);
  Button[6] =
      button("Button6", "+", {256, 128, 73, 25}, look::Font("Trebuchet MS", 37, true), text);
  Button[7] =
      button("Button7", "-", {256, 160, 73, 25}, look::Font("Trebuchet MS", 48, false), text);
  Button[9] = button("Button9", "Х на число", {256, 224, 73, 25}, narrow_bold_13, text);
  Button[10] = button("Button10", "Т", {256, 288, 73, 25}, serif_bold_32, text);
  Button[11] = button("Button11", "алг. дополн.", {256, 96, 73, 25}, narrow_bold_13, text);
  Button[12] =
      button("Button12", "<-----", {256, 256, 73, 25}, look::Font("Trebuchet MS", 21, true), text);
  Memo1 = memo("Memo1", "Memo1", {256, 360, 329, 41}, false);
  BitBtn1 = button("BitBtn1", "ВЫХОД", {8, 360, 65, 17}, look::Font("Arial Narrow", 16, true),
                   look::kRed);
  const QFont sans_bold_16 = look::Font("MS Sans Serif", 16, true);
  Button[8] = button("Button8", "RCL", {88, 360, 41, 33}, sans_bold_16, text);
  Button[14] = button("Button14", "STO", {136, 360, 41, 33}, sans_bold_16, text);
  StringGrid3 = grid("StringGrid3", {584, 352, 1, 1}, model3_, true, false);
  StringGrid3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid3->setFocusPolicy(Qt::NoFocus);
  StringGrid3->hide();
  Button[13] =
      button("Button13", "RND", {192, 360, 57, 33}, look::Font("MS Sans Serif", 24, true), text);
  SpinEdit1 = editor("SpinEdit1", {248, 0, 41, 22});
  SpinEdit2 = editor("SpinEdit2", {296, 0, 41, 22});
  Memo2 = memo("Memo2", "Memo2", {328, 32, 257, 321}, true);
  BitBtn2 = button("BitBtn2", "&Справка", {8, 376, 65, 25},
                   look::Font("Haettenschweiler", 12, true), look::kFuchsia);
  BitBtn2->setCursor(Qt::WhatsThisCursor);
  BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
  BitBtn2->setIconSize({18, 18});

  QWidget* tab_order[] = {StringGrid1, StringGrid2, Button[1], Button[2], Button[3],  Button[4],
                          Button[5],   Button[6],   Button[7], Button[9], Button[10], Button[11],
                          Button[12],  Memo1,       BitBtn1,   Button[8], Button[14], Button[13],
                          SpinEdit1,   SpinEdit2,   Memo2,     BitBtn2};
  for (std::size_t i = 0; i + 1 < std::size(tab_order); ++i)
    setTabOrder(tab_order[i], tab_order[i + 1]);
  for (QLabel* control : {Label1, Label2, Label3, Label4}) control->setFocusPolicy(Qt::NoFocus);

  DescribeForScreenReaders();

  // Pointer events on a control stay with it: only the background and the help button reach
  // the window's own handlers.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    child->setAttribute(Qt::WA_NoMousePropagation);
}

void TForm1::DescribeForScreenReaders() {
  // A control with a hint is named by the hint's first sentence and described by the whole.
  for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    const std::string_view hint = linearium::HintOf(control->objectName().toStdString());
    if (hint.empty()) continue;
    const QString text = QString::fromUtf8(hint.data(), static_cast<qsizetype>(hint.size()));
    control->setAccessibleName(text.section('.', 0, 0));
    control->setAccessibleDescription(text);
  }
  const struct {
    QWidget* control;
    const char* name;
    const char* description;
  } others[] = {
      {Label1, "ДАННЫЕ", "Заголовок окна данных"},
      {Label2, "РЕЗУЛЬТАТ", "Заголовок окна результата"},
      {Label3, "СТРОК", "Подпись редактора числа строк"},
      {Label4, "СТОЛБЦОВ", "Подпись редактора числа столбцов"},
      {Memo1, "СООБЩЕНИЯ", "Строка сообщений программы и контекстной справки"},
      {Memo2, "СПРАВКА", "Текст главной справки"},
      {SpinEdit1, "СТРОК", "Число строк матрицы данных"},
      {SpinEdit2, "СТОЛБЦОВ", "Число столбцов матрицы данных"},
      {StringGrid3, "ПАМЯТЬ", "Матрица, сохранённая кнопкой STO"},
  };
  for (const auto& other : others) {
    other.control->setAccessibleName(QString::fromUtf8(other.name));
    other.control->setAccessibleDescription(QString::fromUtf8(other.description));
  }
}

void TForm1::ConnectEvents() {
  using Handler = void (*)(linearium::Workspace&);
  const Handler clicks[15] = {
      nullptr,
      linearium::Button1Click,
      linearium::Button2Click,
      linearium::Button3Click,
      linearium::Button4Click,
      linearium::Button5Click,
      linearium::Button6Click,
      linearium::Button7Click,
      linearium::Button8Click,
      linearium::Button9Click,
      linearium::Button10Click,
      linearium::Button11Click,
      linearium::Button12Click,
      linearium::Button13Click,
      linearium::Button14Click,
  };
  const Handler popups[15] = {
      nullptr,
      linearium::Button1ContextPopup,
      linearium::Button2ContextPopup,
      linearium::Button3ContextPopup,
      linearium::Button4ContextPopup,
      linearium::Button5ContextPopup,
      linearium::Button6ContextPopup,
      linearium::Button7ContextPopup,
      linearium::Button8ContextPopup,
      linearium::Button9ContextPopup,
      linearium::Button10ContextPopup,
      linearium::Button11ContextPopup,
      linearium::Button12ContextPopup,
      linearium::Button13ContextPopup,
      linearium::Button14ContextPopup,
  };
  auto on = [this](auto* sender, auto signal, Handler handler) {
    connect(sender, signal, this, [this, handler] { Run([this, handler] { handler(ws_); }); });
  };
  for (int i = 1; i <= 14; ++i) {
    on(Button[i], &QPushButton::clicked, clicks[i]);
    on(Button[i], &QWidget::customContextMenuRequested, popups[i]);
  }
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
  on(BitBtn1, &QWidget::customContextMenuRequested, linearium::BitBtn1ContextPopup);
  on(BitBtn2, &QPushButton::clicked, linearium::BitBtn2Click);
  // The caption's Alt+С, also on a Latin keyboard layout: the same key gives Latin C there.
  connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_C), this), &QShortcut::activated, BitBtn2,
          &QPushButton::click);
  on(BitBtn2, &QWidget::customContextMenuRequested, linearium::BitBtn2ContextPopup);
  for (QTableView* view : {StringGrid1, StringGrid2})
    view->setContextMenuPolicy(Qt::CustomContextMenu);
  on(StringGrid1, &QWidget::customContextMenuRequested, linearium::StringGrid1ContextPopup);
  on(StringGrid2, &QWidget::customContextMenuRequested, linearium::StringGrid2ContextPopup);

  connect(SpinEdit1, &SizeEditorWidget::textChangedByUser, this, [this](const QString& text) {
    Run([this, text] { ws_.SpinEdit1.SetText(text.toStdString()); });
  });
  connect(SpinEdit2, &SizeEditorWidget::textChangedByUser, this, [this](const QString& text) {
    Run([this, text] { ws_.SpinEdit2.SetText(text.toStdString()); });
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
  if (event->type() == QEvent::KeyPress && (watched == StringGrid1 || watched == StringGrid2))
    return GridKeyPress(static_cast<QTableView*>(watched), static_cast<QKeyEvent*>(event));
  if (event->type() == QEvent::MouseMove) {
    if (watched == BitBtn1) Run([this] { linearium::BitBtn1MouseMove(ws_); });
    if (watched == BitBtn2) Run([this] { linearium::FormMouseMove(ws_); });
  } else if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == Memo2->viewport()) {
      Run([this] { linearium::FormClick(ws_); });
      return true;
    }
    if (watched == StringGrid2->viewport() ||
        watched == StringGrid2->horizontalHeader()->viewport())
      Run([this] { linearium::StringGrid2DblClick(ws_); });
  }
  return QWidget::eventFilter(watched, event);
}

bool TForm1::GridKeyPress(QTableView* view, QKeyEvent* event) {
  linearium::CellGrid& grid = view == StringGrid1 ? ws_.StringGrid1 : ws_.StringGrid2;
  const int first_row = grid.FixedRows();  // model rows start below a heading row
  if (event->matches(QKeySequence::Copy)) {
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return true;
    int left = selected.first().column(), right = left;
    int top = selected.first().row(), bottom = top;
    for (const QModelIndex& index : selected) {
      left = std::min(left, index.column());
      right = std::max(right, index.column());
      top = std::min(top, index.row());
      bottom = std::max(bottom, index.row());
    }
    QApplication::clipboard()->setText(QString::fromStdString(
        linearium::CopyBlock(grid, left, top + first_row, right, bottom + first_row)));
    return true;
  }
  if (event->matches(QKeySequence::Paste) && view == StringGrid1) {
    const QModelIndex current = view->currentIndex();
    const std::string text = QApplication::clipboard()->text().toStdString();
    Run([&] {
      linearium::PasteBlock(ws_.StringGrid1, std::max(current.column(), 0),
                            std::max(current.row(), 0), text);
    });
    return true;
  }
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
    Run([this] { linearium::FormClick(ws_); });
  QWidget::mouseReleaseEvent(event);
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
  Run([this] { linearium::FormMouseMove(ws_); });
  QWidget::mouseMoveEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
  // The regional settings changed: later conversions use the new separator.
  if (event->type() == QEvent::LocaleChange)
    linearium::SetDecimalSeparator(linearium::DecimalSeparatorOfLocale(""));
  QWidget::changeEvent(event);
}

void TForm1::Run(const std::function<void()>& handler) {
  bool failed = false;
  QString message;
  try {
    handler();
  } catch (const linearium::Exception& e) {
    failed = true;
    message = QString::fromStdString(e.Message());
  } catch (const std::exception& e) {
    failed = true;
    message = QString::fromLocal8Bit(e.what());
  }
  Refresh();
  if (failed) ShowErrorBox(message);
}

void TForm1::ShowErrorBox(const QString& message) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  const QString title = QString::fromStdString(
      linearium::ErrorBoxTitle(QCoreApplication::applicationFilePath().toStdString()));
  present_error_(title, QString::fromStdString(linearium::ErrorBoxText(message.toStdString())));
}

void TForm1::Refresh() {
  model1_->Refresh();
  model2_->Refresh();
  StringGrid2->horizontalHeader()->setVisible(ws_.StringGrid2.FixedRows() > 0);

  const QString status = QString::fromStdString(ws_.Memo1.text);
  if (Memo1->toPlainText() != status) Memo1->setPlainText(status);

  if (ws_.Memo2.lines != shown_help_) {
    shown_help_ = ws_.Memo2.lines;
    QStringList lines;
    for (const std::string& line : shown_help_) lines << QString::fromStdString(line);
    Memo2->setPlainText(lines.join('\n'));
  }
  Memo2->setVisible(ws_.Memo2.visible);

  SpinEdit1->setTextSilently(QString::fromStdString(ws_.SpinEdit1.Text()));
  SpinEdit2->setTextSilently(QString::fromStdString(ws_.SpinEdit2.Text()));
}
