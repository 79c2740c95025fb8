/*
 * Reads resident pages, the second field of /proc/self/statm, times the page size over 1024; 0
 * when unreadable.
 */
#include <unistd.h>

#include <cstdio>

#include "resident_memory.h"

long ResidentKilobytes() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE) / 1024;
}
