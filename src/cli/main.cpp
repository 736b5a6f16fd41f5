// dralvo-convert: the calculator's conversions on the command line, for one value or a stream
// of them, with the window's digits.

#include "cli/convert_command.h"
#include "cli/system_io.h"

int main(int argc, char** argv) {
  dralvo::cli::PrepareStreams();
  return dralvo::cli::RunConvert(dralvo::cli::ProgramArguments(argc, argv));
}
