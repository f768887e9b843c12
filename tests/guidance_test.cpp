/*
 * Checks the guidance shown to the user: the help text, the hints of the controls and the question
 * shown over the exit button. The tests call the handlers directly on the fixture's workspace,
 * then read the help memo (Memo2) and the status line (Memo1). Help and hints use separate memos,
 * so the tests also check that using one leaves the other, and a waiting operation, as it was.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace linearium {
namespace {

class Guidance : public testing::StartedWorkspace {};

TEST_F(Guidance, HelpTextHasItsFortyLines) {
  const auto& lines = HelpText();
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[0], std::string(30, ' ') + "СПРАВКА");
  EXPECT_EQ(lines[3].back(), ' ');
  EXPECT_EQ(lines[31].substr(0, 4), "  1)");
  EXPECT_EQ(lines[32].substr(0, 4), "  2)");
  EXPECT_EQ(lines[35], std::string(78, '-'));
  EXPECT_EQ(lines[38], "Автор");
  EXPECT_NE(lines[37].find("\"ЛИНЕАРИУМ\""), std::string::npos);
  EXPECT_NE(lines[37].find("2026"), std::string::npos);
  // Indices count from 0, and these blank lines are part of the forty.
  for (int empty : {1, 6, 23, 34, 36}) EXPECT_EQ(lines[empty], "") << empty;
  EXPECT_EQ(lines[39].back(), '.');
}

TEST_F(Guidance, HelpToggleRebuildsAndTouchesNothingElse) {
  ws.ShowStatus("kept");
  ws.PendingOperation = "+";
  BitBtn2Click(ws);
  EXPECT_TRUE(ws.Memo2.visible);
  EXPECT_EQ(ws.Memo2.lines, HelpText());
  BitBtn2Click(ws);
  EXPECT_FALSE(ws.Memo2.visible);
  // Opening a second time must still give 40 lines; a rebuild that appended to the old text would
  // give 80.
  BitBtn2Click(ws);
  EXPECT_EQ(ws.Memo2.lines.size(), 40u);
  EXPECT_EQ(ws.Memo1.text, "kept");
  EXPECT_EQ(ws.PendingOperation, "+");
  FormClick(ws);
  EXPECT_FALSE(ws.Memo2.visible);
  // Unlike the help button, a click on the form only hides, so a second click must not bring the
  // help back.
  FormClick(ws);
  EXPECT_FALSE(ws.Memo2.visible);
}

TEST_F(Guidance, EveryHintReplacesTheStatusLineAndLeavesTheHelp) {
  using Popup = void (*)(Workspace&);
  const std::vector<std::tuple<Popup, const char*>> popups = {
      {Button1ContextPopup, "Button1"},         {Button2ContextPopup, "Button2"},
      {Button3ContextPopup, "Button3"},         {Button4ContextPopup, "Button4"},
      {Button5ContextPopup, "Button5"},         {Button6ContextPopup, "Button6"},
      {Button7ContextPopup, "Button7"},         {Button8ContextPopup, "Button8"},
      {Button9ContextPopup, "Button9"},         {Button10ContextPopup, "Button10"},
      {Button11ContextPopup, "Button11"},       {Button12ContextPopup, "Button12"},
      {Button13ContextPopup, "Button13"},       {Button14ContextPopup, "Button14"},
      {BitBtn1ContextPopup, "BitBtn1"},         {BitBtn2ContextPopup, "BitBtn2"},
      {StringGrid1ContextPopup, "StringGrid1"}, {StringGrid2ContextPopup, "StringGrid2"},
  };
  // Open help, a waiting "+" and a status text are set once before the loop, so each popup has
  // something it could wrongly disturb.
  BitBtn2Click(ws);
  ws.PendingOperation = "+";
  ws.ShowStatus(messages::kEnterSecondMatrix);
  for (const auto& [popup, name] : popups) {
    SCOPED_TRACE(name);
    popup(ws);
    EXPECT_FALSE(HintOf(name).empty());
    EXPECT_EQ(ws.Memo1.text, HintOf(name));
    EXPECT_TRUE(ws.Memo2.visible);
    EXPECT_EQ(ws.PendingOperation, "+");
  }
  // The loop only shows that popups agree with HintOf; these literals pin the wording itself.
  EXPECT_EQ(
      HintOf("Button1"),
      "СБРОС. Эта кнопка используется для отчистки матриц, но в умножении она не применяется");
  EXPECT_EQ(HintOf("Button8"), "RCL. Возвращает последнюю положенную в помять матрицу");
  EXPECT_EQ(HintOf("BitBtn1"), "ВЫХОД. Без комментариев!");
  // A control without a hint yields an empty text.
  EXPECT_TRUE(HintOf("Memo1").empty());
  EXPECT_TRUE(HintOf("SpinEdit1").empty());
  EXPECT_EQ(beeps, 0);
}

TEST_F(Guidance, ExitQuestionComesAndGoes) {
  BitBtn1MouseMove(ws);
  EXPECT_EQ(ws.Memo1.text, "ТЫ ПРАВДА ХОЧЕШЬ ВЫЙТИ?!");
  BitBtn1ContextPopup(ws);
  EXPECT_EQ(ws.Memo1.text, "ВЫХОД. Без комментариев!");
  FormMouseMove(ws);
  EXPECT_EQ(ws.Memo1.text, "ВЫХОД. Без комментариев!");  // only the question is removed
  // The question replaces the hint again, so this time the move over the form has something to
  // clear.
  BitBtn1MouseMove(ws);
  FormMouseMove(ws);
  EXPECT_EQ(ws.Memo1.text, "");
  ws.ShowStatus(messages::kDone);
  FormMouseMove(ws);
  EXPECT_EQ(ws.Memo1.text, messages::kDone);
}

}  // namespace
}  // namespace linearium
