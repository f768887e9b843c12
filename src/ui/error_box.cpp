/*
 * Builds the error box for the caller to show. A message within kWholeMessage goes into the box's
 * label as it is. A longer one goes there through elision::Ends, while InLines cuts the full text
 * for a read-only area added to the same box.
 */
#include "ui/error_box.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPlainTextEdit>

#include "ui/elision.h"

namespace {

// The whole text's lines in the scrollable area.
constexpr qsizetype kLineLength = 100;

// Breaks by count, not at words: 250 characters become pieces of 100, 100 and 50 with two added
// line breaks. Line breaks already in the text stay and count towards the 100.
QString InLines(const QString& text) {
  QString lines;
  lines.reserve(text.size() + text.size() / kLineLength + 1);
  for (qsizetype at = 0; at < text.size(); at += kLineLength) {
    if (at > 0) lines += '\n';
    lines += QStringView(text).mid(at, kLineLength);
  }
  return lines;
}

}  // namespace

QMessageBox* MakeErrorBox(QWidget* parent, const QString& title, const QString& message) {
  const bool whole = message.size() <= kWholeMessage;
  const QString shown = whole ? message : elision::Ends(message);
  auto* box = new QMessageBox(QMessageBox::Critical, title, shown, QMessageBox::Ok, parent);
  box->setWindowModality(Qt::ApplicationModal);
  box->setDefaultButton(QMessageBox::Ok);
  box->setEscapeButton(QMessageBox::Ok);
  if (!whole) {
    auto* text = new QPlainTextEdit(box);
    text->setObjectName("WholeMessage");
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFocusPolicy(Qt::ClickFocus);  // the keys stay with OK
    text->setMinimumSize(480, 160);
    text->setToolTip(QCoreApplication::translate("ErrorBox", "Полный текст сообщения"));
    text->setAccessibleName(QCoreApplication::translate("ErrorBox", "Полный текст сообщения"));
    text->setPlainText(InLines(message));
    // Relies on QMessageBox laying itself out with a QGridLayout; rowCount() puts the area below
    // the rows already there.
    auto* grid = static_cast<QGridLayout*>(box->layout());
    grid->addWidget(text, grid->rowCount(), 0, 1, grid->columnCount());
  }
  return box;
}
