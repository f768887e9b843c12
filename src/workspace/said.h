#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

// The core's messages that carry numbers or names: each one template with numbered places
// ("Определитель порядка %1"), named once in workspace/said_list.h and filled by one function,
// so that a message and its numbers stay apart until the words are made, and "where does this
// text come from?" is answered by its name. The specified texts without places stay in
// workspace/messages.h, byte for byte.
namespace linearium {

struct Message {
  const char* name;     // "kDeterminantOfOrder"
  const char* text;     // the Russian template, the calculator's own words
  int places;           // how many of %1 .. %9 it has
  const char* english;  // the English template, with the same places
};

// The language the core's messages are said in: Russian unless English is chosen, so that the
// specified texts hold everywhere by default.
enum class Language { kRussian, kEnglish };
void SetLanguage(Language language);
Language CurrentLanguage();

namespace said {
#define LINEARIUM_MESSAGE(name, places, text, english) \
  inline constexpr Message name{#name, text, places, english};
#include "workspace/said_list.h"
#undef LINEARIUM_MESSAGE
}  // namespace said

// A fixed text and its English, named by the table row that holds it (a command's name, a
// control's hint, a line of the help) rather than by a name of its own.
constexpr Message Words(const char* text, const char* english) { return {"", text, 0, english}; }

// Every message, for the tests that format each one.
extern const Message kEveryMessage[];
extern const int kMessageCount;

// What fills a place: a text, or an integer written in decimal.
struct Argument {
  Argument(std::string_view text) : text(text) {}
  Argument(const std::string& text) : text(text) {}
  Argument(const char* text) : text(text) {}
  template <typename Number, std::enable_if_t<std::is_integral_v<Number>, int> = 0>
  Argument(Number number) : text(std::to_string(number)) {}
  std::string text;
};

// The message's words in the current language with its arguments in its places, in order:
// %1 the first.
std::string Say(const Message& message, std::initializer_list<Argument> arguments = {});
// The words of a message without places, in the current language: they last as long as the
// program (a control's hint, a command's name).
std::string_view Said(const Message& message);
// The same in the language given.
std::string Say(Language language, const Message& message,
                std::initializer_list<Argument> arguments = {});

}  // namespace linearium
