#include "game_test.h"
