/*
 * Writes each problem as one stderr line, prefixed with the program's name.
 */
#include "report.h"

#include <cstdio>

void Report(const std::string& problem) { std::fprintf(stderr, "Tessarind_mo: %s\n", problem.c_str()); }
