// Linux: stderr reaches the terminal or the desktop's log as it is.
#include "internal.h"

void KeepErrorOutput() {}
void ShowErrorOutputOnFailure(int) {}
