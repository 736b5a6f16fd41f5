#pragma once
// A function of the program that tests stand in for: the clipboard's writer, the error report,
// the source of the decimal separator, the link opener. Each lives in one Replaceable.

#include <functional>
#include <utility>

namespace dralvo::services {

// Holds the function in force, at first the standard one. Replace installs another and gives
// back the one it replaces; an empty function restores the standard one.
//   static Replaceable<void(const QString&)> writer(WriteSystemClipboard);
//   writer.current()(text);   const auto old = writer.Replace(recorder);
template <class Signature>
class Replaceable {
 public:
  using Function = std::function<Signature>;

  explicit Replaceable(Function standard) : standard_(standard), current_(std::move(standard)) {}

  const Function& current() const { return current_; }

  Function Replace(Function replacement) {
    if (!replacement) replacement = standard_;
    return std::exchange(current_, std::move(replacement));
  }

 private:
  Function standard_;
  Function current_;
};

}  // namespace dralvo::services
