#pragma once

#include <string>
#include <string_view>

namespace linearium {

// The error box's text: the message, with "." appended when its last character is above "."
// in character code. "Floating point overflow" -> "Floating point overflow."; "" -> "".
std::string ErrorBoxText(std::string_view message);

// The error box's title, from the program file's path: the file name cut at its first ".",
// first character kept, the rest in lower case. "/usr/bin/Linearium.App" -> "Linearium".
std::string ErrorBoxTitle(std::string_view program_path);

}  // namespace linearium
