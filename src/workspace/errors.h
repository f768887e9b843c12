#pragma once

#include <exception>
#include <string>

namespace linearium {

class CellGrid;
class SizeEditor;

// Where a command met the text it stopped on: a cell of a grid, or a size editor's text; both
// null when the error has no text of its own (an overflow in the arithmetic).
struct TextPlace {
  const CellGrid* grid = nullptr;
  int col = -1;
  int row = -1;
  const SizeEditor* editor = nullptr;
};

// The errors a command can end with. what() is the message exactly as the error box shows it,
// before the box appends its full stop.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }
  const TextPlace& Place() const noexcept { return place_; }
  void SetPlace(const TextPlace& place) { place_ = place; }

 private:
  std::string message_;
  TextPlace place_;
};

// A cell or editor text that is not a number.
class EConvertError : public Exception {
  using Exception::Exception;
};

// The three arithmetic errors; each has one fixed message.
class EOverflow : public Exception {
 public:
  EOverflow() : Exception("Floating point overflow") {}
};

class EZeroDivide : public Exception {
 public:
  EZeroDivide() : Exception("Floating point division by zero") {}
};

class EInvalidOp : public Exception {
 public:
  EInvalidOp() : Exception("Invalid floating point operation") {}
};

}  // namespace linearium
