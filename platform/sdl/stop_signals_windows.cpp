// Windows sends a program without a console no stop signals: Ctrl+C goes to
// console programs only, and nothing but the program itself raises SIGTERM.
// Ending it from outside asks its window to close, which the game sees as a
// close request.
#include "internal.h"

void CatchStopSignals() {}
