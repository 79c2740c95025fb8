// Where the window system does not end the program behind the game's back,
// there is nothing to catch.
#include "internal.h"

void CatchLostDisplay() {}

void CatchLostConnection(SDL_Window*) {}

bool DisplayConnectionLost() { return false; }
