// clang-format off: windows.h must come before psapi.h
#include <windows.h>
#include <psapi.h>
// clang-format on

#include "resident_memory.h"

long ResidentKilobytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<long>(counters.WorkingSetSize / 1024);
}
