/*
 * Hands out the process's stdout as it is, with no console to attach.
 */
#include <cstdio>

#include "app/command_line.h"

namespace dralvo::app {

std::FILE* CommandLineOutput() {
  return stdout;
}

}  // namespace dralvo::app
