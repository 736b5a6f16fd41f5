/* The floor of a batch converter: read a line, strtod, one multiplication, printf("%.15g").
   No exactness and no checks: the cost of the I/O and of the simplest parse and print, which
   bench/cli/run.py measures dralvo-convert against. The user's locale decides the decimal
   separator, in and out, as it does for dralvo-convert.

     dralvo-cli-floor < readings-in-bar > readings-in-psi */
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>

int main(void) {
  char line[4096];
  setlocale(LC_ALL, "");
  while (fgets(line, (int)sizeof line, stdin))
    printf("%.15g\n", strtod(line, NULL) * 14.5037749814952);
  return 0;
}
