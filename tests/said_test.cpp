// The core's messages with places: each names the places it has, exactly %1 .. %n, and Say
// fills them in order with texts and integers; the names are unique.
#include "workspace/said.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "commands/command_table.h"
#include "commands/guidance.h"

namespace linearium {
namespace {

TEST(Said, EveryMessageHasThePlacesItNames) {
  std::set<std::string> names;
  for (int i = 0; i < kMessageCount; ++i) {
    const Message& message = kEveryMessage[i];
    SCOPED_TRACE(message.name);
    EXPECT_TRUE(names.insert(message.name).second);
    for (const Language language : {Language::kRussian, Language::kEnglish}) {
      const std::string text = language == Language::kEnglish ? message.english : message.text;
      for (int place = 1; place <= 9; ++place)
        EXPECT_EQ(text.find("%" + std::to_string(place)) != std::string::npos,
                  place <= message.places)
            << text;
      // Filled with sample arguments, no place is left and each argument stands in its own.
      const std::string said = Say(language, message, {"⟨1⟩", 22, "⟨3⟩", 44});
      EXPECT_EQ(said.find('%'), std::string::npos) << said;
      EXPECT_EQ(said.find("⟨1⟩") != std::string::npos, message.places >= 1) << said;
      EXPECT_EQ(said.find("22") != std::string::npos, message.places >= 2) << said;
    }
    // The English is English: no Cyrillic letter in it.
    EXPECT_EQ(std::string(message.english).find_first_of("\xD0\xD1"), std::string::npos)
        << message.english;
  }
}

TEST(Said, PlacesAreFilledInOrderInTheLanguageChosen) {
  EXPECT_EQ(CurrentLanguage(), Language::kRussian);  // the calculator's own words by default
  EXPECT_EQ(Say(said::kRankIs, {3}), "Ранг матрицы: 3");
  SetLanguage(Language::kEnglish);
  EXPECT_EQ(Say(said::kCellsInRow, {7, 5, 4}), "line 7: 5 cells instead of 4");
  SetLanguage(Language::kRussian);
  EXPECT_EQ(Say(said::kCellsInRow, {7, std::size_t{5}, 4}), "строка 7: 5 ячеек вместо 4");
  EXPECT_EQ(Say(said::kNotANumberAt, {2, 3, "x%1"}), "строка 2, столбец 3: \"x%1\" не число");
}

bool HasCyrillic(std::string_view text) {
  return text.find_first_of("\xD0\xD1") != std::string_view::npos;
}

// The texts the core keeps in its tables rather than as messages: each command's name, menu
// text and help line, each control's hint and the 40 lines of the help have their English,
// and the current language picks them.
TEST(Said, TheTablesSpeakEnglishToo) {
  for (const CommandDescription& row : Commands()) {
    SCOPED_TRACE(row.id);
    for (const Message* words : {&row.name, &row.menu_text, &row.help}) {
      EXPECT_EQ(*words->text == '\0', *words->english == '\0');
      EXPECT_FALSE(HasCyrillic(words->english)) << words->english;
    }
    EXPECT_TRUE(HasCyrillic(row.name.text));
  }
  const char* controls[] = {"Button1",  "Button2",     "Button3",    "Button4",  "Button5",
                            "Button6",  "Button7",     "Button8",    "Button9",  "Button10",
                            "Button11", "Button12",    "Button13",   "Button14", "BitBtn1",
                            "BitBtn2",  "StringGrid1", "StringGrid2"};
  const std::vector<std::string> russian_help = HelpText();
  SetLanguage(Language::kEnglish);
  for (const char* control : controls) {
    EXPECT_FALSE(HintOf(control).empty()) << control;
    EXPECT_FALSE(HasCyrillic(HintOf(control))) << HintOf(control);
  }
  const std::vector<std::string> english_help = HelpText();
  SetLanguage(Language::kRussian);
  EXPECT_EQ(HintOf("BitBtn1"), "ВЫХОД. Без комментариев!");
  ASSERT_EQ(english_help.size(), russian_help.size());
  for (std::size_t i = 0; i < english_help.size(); ++i) {
    EXPECT_FALSE(HasCyrillic(english_help[i])) << english_help[i];
    EXPECT_EQ(english_help[i].empty(), russian_help[i].empty()) << i;
  }
}

}  // namespace
}  // namespace linearium
