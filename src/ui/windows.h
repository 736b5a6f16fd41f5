#pragma once
// The program-wide references to the two windows. Start-up sets each before the window's
// creation handler runs; both stay valid until the program ends.

class TForm1;
class Tpomocform;

extern TForm1* Form1;          // the main window
extern Tpomocform* pomocform;  // the help window
