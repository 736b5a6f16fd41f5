// The decimal separator shared by the number reader and writer.

#include "dralvo/number_text.h"

#include <atomic>

namespace dralvo {
namespace {

// Written only between events (start-up, a locale change); atomic so a stray read from another
// thread is still well defined.
std::atomic<char> g_separator{'.'};

}  // namespace

void SetDecimalSeparator(std::string_view separator) {
  const bool one_ascii = separator.size() == 1 && static_cast<unsigned char>(separator[0]) < 0x80;
  g_separator.store(one_ascii ? separator[0] : '.', std::memory_order_relaxed);
}

char DecimalSeparator() {
  return g_separator.load(std::memory_order_relaxed);
}

}  // namespace dralvo
