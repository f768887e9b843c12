/*
 * Sets how the form's direct children overlap, pass the focus and follow the window's size.
 * StackAndChainFocus works through two tables of object names, finding each control with Control.
 * A Follower is built once, while the controls still lie where the layout put them, and keeps one
 * closure for each child; Place then runs them all with the extra width and height. Each closure
 * starts from the geometry it captured, not from the current one, so repeated resizing adds up no
 * rounding.
 */
#include "ui/layout.h"

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>
#include <iterator>

namespace layout {
namespace {

// Looks among direct children only. Callers use the result unchecked and release builds drop the
// assert, so a renamed control must be renamed in the tables too.
QWidget* Control(QWidget* form, const char* name) {
  QWidget* control = form->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
  Q_ASSERT(control != nullptr);
  return control;
}

}  // namespace

void StackAndChainFocus(QWidget* form) {
  const char* stacking[] = {
      "Label1",      "Label2",   "StringGrid1", "StringGrid2", "Label3",  "Label4",  "Button1",
      "Button2",     "Button3",  "Button4",     "Button5",     "Button6", "Button7", "Button9",
      "Button10",    "Button11", "Button12",    "Memo1",       "BitBtn1", "Button8", "Button14",
      "StringGrid3", "Button13", "SpinEdit1",   "SpinEdit2",   "Memo2",   "BitBtn2"};
  // raise() lifts a control over all its siblings, so the last name, BitBtn2, ends on top, just
  // over Memo2.
  for (const char* name : stacking) Control(form, name)->raise();

  const char* tab_order[] = {"StringGrid1", "StringGrid2", "Button1",  "Button2",   "Button3",
                             "Button4",     "Button5",     "Button6",  "Button7",   "Button9",
                             "Button10",    "Button11",    "Button12", "Memo1",     "BitBtn1",
                             "Button8",     "Button14",    "Button13", "SpinEdit1", "SpinEdit2",
                             "Memo2",       "BitBtn2"};
  // Each call links one pair, and the 22 names make 21 links that have to be set from first to
  // last.
  for (std::size_t i = 0; i + 1 < std::size(tab_order); ++i)
    QWidget::setTabOrder(Control(form, tab_order[i]), Control(form, tab_order[i + 1]));
  for (QLabel* label : form->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    label->setFocusPolicy(Qt::NoFocus);
}

Follower::Follower(QWidget* form) {
  enum Follow { kStay, kRight, kColumn, kBottom, kStatus, kLeftGrid, kRightGrid };
  const struct {
    const char* name;
    Follow follow;
  } rules[] = {
      {"Label2", kRight},    {"StringGrid1", kLeftGrid}, {"StringGrid2", kRightGrid},
      {"Memo2", kRightGrid}, {"Memo1", kStatus},         {"BitBtn1", kBottom},
      {"Button8", kBottom},  {"Button14", kBottom},      {"Button13", kBottom},
      {"BitBtn2", kBottom},  {"StringGrid3", kBottom},
  };
  for (QWidget* control : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Position picks the middle column; a name in the rules overrides it, and any other control
    // stays put.
    Follow follow = control->x() == 256 && control->y() < 352 ? kColumn : kStay;
    for (const auto& rule : rules)
      if (control->objectName() == rule.name) follow = rule.follow;
    const QRect start = control->geometry();
    rules_.push_back([control, start, follow](int dw, int dh) {
      // The right side takes what halving leaves: for dw = 101 the left grid widens by 50, the
      // right one moves by 50 and widens by 51, so its right edge moves by the full 101.
      const int half = dw / 2;
      QRect place = start;
      switch (follow) {
        case kStay:
          break;
        case kRight:
          place.translate(dw, 0);
          break;
        case kColumn:
          place.translate(half, 0);
          break;
        case kBottom:
          place.translate(0, dh);
          break;
        case kStatus:
          place.translate(half, dh);
          place.setWidth(start.width() + dw - half);
          break;
        case kLeftGrid:
          place.setSize(start.size() + QSize(half, dh));
          break;
        case kRightGrid:
          place.translate(half, 0);
          place.setSize(start.size() + QSize(dw - half, dh));
          break;
      }
      control->setGeometry(place);
    });
  }
}

void Follower::Place(QSize size) const {
  for (const auto& rule : rules_) rule(size.width() - kClientWidth, size.height() - kClientHeight);
}

}  // namespace layout
