/*
 * Gives the two shared window pointers their single definition, null at first.
 */
#include "windows.h"

TForm1* Form1 = nullptr;
Tpomocform* pomocform = nullptr;
