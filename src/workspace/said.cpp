#include "workspace/said.h"

namespace linearium {

#define LINEARIUM_MESSAGE(name, places, text) said::name,
const Message kEveryMessage[] = {
#include "workspace/said_list.h"
};
#undef LINEARIUM_MESSAGE
const int kMessageCount = static_cast<int>(std::size(kEveryMessage));

std::string Say(const Message& message, std::initializer_list<Argument> arguments) {
  std::string out;
  const std::string_view text = message.text;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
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
