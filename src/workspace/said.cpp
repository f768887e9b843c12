/*
 * Turns message templates into words in one process-wide language, held in an atomic so that
 * threads may switch and read it, and lists every message in a table.
 */
#include "workspace/said.h"

#include <atomic>

namespace linearium {

#define LINEARIUM_MESSAGE(name, places, text, english) said::name,
const Message kEveryMessage[] = {
#include "workspace/said_list.h"
};
#undef LINEARIUM_MESSAGE
const int kMessageCount = static_cast<int>(std::size(kEveryMessage));

namespace {
std::atomic<Language> language{Language::kRussian};
}  // namespace

void SetLanguage(Language chosen) { language = chosen; }
Language CurrentLanguage() { return language; }

std::string Say(const Message& message, std::initializer_list<Argument> arguments) {
  return Say(language, message, arguments);
}

std::string_view Said(const Message& message) {
  return language == Language::kEnglish ? message.english : message.text;
}

std::string Say(Language in, const Message& message, std::initializer_list<Argument> arguments) {
  std::string out;
  const std::string_view text = in == Language::kEnglish ? message.english : message.text;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    // Only % followed by 1 to 9 is a place, so "100%" or "%0" is copied as it stands. "%2" takes
    // the argument at index 1; a place without an argument yields nothing. Inserted text is not
    // scanned again, so a % in it survives.
    if (c == '%' && at + 1 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9') {
      const auto place = static_cast<std::size_t>(text[++at] - '1');
      if (place < arguments.size()) out += std::data(arguments)[place].text;
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace linearium
