/*
 * Holds the fixed table from which the window's push buttons are built, and turns a row's caption
 * into the text to show. The rows are filled by position, so their values must keep the field
 * order of Button, and the size 16 is stated both here and in the header's extern declaration, so
 * a new row changes both. QT_TRANSLATE_NOOP only marks a caption for the translation tools and
 * leaves the source text in the table; Caption does the lookup later. Four rows name a waiting
 * operation ("*", "+", "-", "x"), and only BitBtn2 has a click handler of its own.
 */
#include "ui/buttons.h"

#include <QCoreApplication>

#include "linearium.h"

namespace buttons {

using namespace linearium;

// clang-format off
const Button kButtons[16] = {
    {"Button1", QT_TRANSLATE_NOOP("Buttons", "СБРОС"),        {120, 0, 49, 25},   "Times New Roman",  11, true,  Ink::kBlack,   nullptr,       Button1ContextPopup, nullptr},
    {"Button2", QT_TRANSLATE_NOOP("Buttons", "определитель"), {256, 32, 75, 25},  "Haettenschweiler", 11, true,  Ink::kText,    nullptr,       Button2ContextPopup, nullptr},
    {"Button3", QT_TRANSLATE_NOOP("Buttons", "обр. матрица"), {256, 320, 73, 25}, "Haettenschweiler", 11, true,  Ink::kText,    nullptr,       Button3ContextPopup, nullptr},
    {"Button4", QT_TRANSLATE_NOOP("Buttons", "миноры"),       {256, 64, 73, 25},  "Times New Roman",  16, true,  Ink::kText,    nullptr,       Button4ContextPopup, nullptr},
    {"Button5", QT_TRANSLATE_NOOP("Buttons", "Х"),            {256, 192, 73, 25}, "Times New Roman",  32, true,  Ink::kText,    nullptr,       Button5ContextPopup, "*"},
    {"Button6", "+",            {256, 128, 73, 25}, "Trebuchet MS",     37, true,  Ink::kText,    nullptr,       Button6ContextPopup, "+"},
    {"Button7", "-",            {256, 160, 73, 25}, "Trebuchet MS",     48, false, Ink::kText,    nullptr,       Button7ContextPopup, "-"},
    {"Button9", QT_TRANSLATE_NOOP("Buttons", "Х на число"),   {256, 224, 73, 25}, "Haettenschweiler", 13, true,  Ink::kText,    nullptr,       Button9ContextPopup, "x"},
    {"Button10", QT_TRANSLATE_NOOP("Buttons", "Т"),            {256, 288, 73, 25}, "Times New Roman",  32, true,  Ink::kText,    nullptr,       Button10ContextPopup, nullptr},
    {"Button11", QT_TRANSLATE_NOOP("Buttons", "алг. дополн."), {256, 96, 73, 25},  "Haettenschweiler", 13, true,  Ink::kText,    nullptr,       Button11ContextPopup, nullptr},
    {"Button12", "<-----",       {256, 256, 73, 25}, "Trebuchet MS",     21, true,  Ink::kText,    nullptr,       Button12ContextPopup, nullptr},
    {"BitBtn1", QT_TRANSLATE_NOOP("Buttons", "ВЫХОД"),        {8, 360, 65, 17},   "Arial Narrow",     16, true,  Ink::kRed,     nullptr,       BitBtn1ContextPopup, nullptr},
    {"Button8", "RCL",          {88, 360, 41, 33},  "MS Sans Serif",    16, true,  Ink::kText,    nullptr,       Button8ContextPopup, nullptr},
    {"Button14", "STO",          {136, 360, 41, 33}, "MS Sans Serif",    16, true,  Ink::kText,    nullptr,       Button14ContextPopup, nullptr},
    {"Button13", "RND",          {192, 360, 57, 33}, "MS Sans Serif",    24, true,  Ink::kText,    nullptr,       Button13ContextPopup, nullptr},
    {"BitBtn2", QT_TRANSLATE_NOOP("Buttons", "&Справка"),     {8, 376, 65, 25},   "Haettenschweiler", 12, true,  Ink::kFuchsia, BitBtn2Click,  BitBtn2ContextPopup, nullptr},
};
// clang-format on

QString Caption(const Button& button) {
  // The lookup happens on each call, so after a change of language a caller has to ask again and
  // set the new text. The context "Buttons" must match the one in the table's QT_TRANSLATE_NOOP
  // marks, or the translation is not found. With no translation, Qt returns the source text, so
  // "RCL" stays "RCL".
  return QCoreApplication::translate("Buttons", button.caption);
}

}  // namespace buttons
