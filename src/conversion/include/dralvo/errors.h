#pragma once
// The failures the engine can raise. Every one carries the message that the user is shown.

#include <stdexcept>
#include <string>

namespace dralvo {

// Base of every failure of the calculator; message() is the text shown in the error box.
// The message is kept whole: an entry text with a NUL byte would cut what() short.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message), message_(message) {}
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// A text that is not a number: "'<text>' is not a valid floating point value".
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A value beyond the double range: "Floating point overflow".
class EOverflow : public Exception {
 public:
  EOverflow() : Exception("Floating point overflow") {}
};

}  // namespace dralvo
