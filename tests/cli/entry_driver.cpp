// Prints ConvertEntry's value text for each value on standard input, one a line, between two
// rows of one quantity's lists, with the separator given; "!" for a value it refuses.
//
//   entry_driver <separator> <mode> <source row> <target row>   < values

#include <iostream>
#include <string>

#include "dralvo/conversion.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  dralvo::SetDecimalSeparator(argv[1]);
  const auto mode = static_cast<dralvo::QuantityMode>(std::stoi(argv[2]));
  const int source = std::stoi(argv[3]);
  const int target = std::stoi(argv[4]);
  const auto units = dralvo::UnitsOf(mode);
  std::string value;
  while (std::getline(std::cin, value)) {
    try {
      const dralvo::ConversionOutcome outcome =
          dralvo::ConvertEntry(value, mode, source, units[static_cast<std::size_t>(source)].label,
                               target, units[static_cast<std::size_t>(target)].label);
      std::cout << (outcome.kind == dralvo::ConversionOutcome::Kind::Result ? outcome.valueText
                                                                            : "!")
                << '\n';
    } catch (...) {
      std::cout << "!\n";
    }
  }
  return 0;
}
