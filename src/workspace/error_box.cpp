/*
 * Derives the error box's text and title by plain byte-wise string edits.
 */
#include "workspace/error_box.h"

namespace linearium {

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Unsigned, so the last byte of a Cyrillic letter in UTF-8 (128 or more) exceeds '.'; as a
  // signed char it would be negative.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string ErrorBoxTitle(std::string_view program_path) {
  const std::size_t slash = program_path.find_last_of('/');
  std::string_view name =
      slash == std::string_view::npos ? program_path : program_path.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  std::string title(name);
  for (std::size_t i = 1; i < title.size(); ++i)
    if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] - 'A' + 'a');
  return title;
}

}  // namespace linearium
