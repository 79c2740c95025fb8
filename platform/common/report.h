// The platform's one way to tell the player something went wrong: a line on
// stderr that starts with the program's name, as the game's own messages do.
#pragma once

#include <string>

void Report(const std::string& problem);
