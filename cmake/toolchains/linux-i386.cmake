# The 32-bit x86 Linux program, built with the system's compilers against
# Debian's i386 multiarch libraries (scripts/setup-i386 installs them).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
# The system's gcc, unless the preset names another (the fuzz build's clang).
if(NOT CMAKE_C_COMPILER)
  set(CMAKE_C_COMPILER gcc)
  set(CMAKE_CXX_COMPILER g++)
endif()
# SSE2 arithmetic: x87's 80-bit intermediates round doubles differently, so
# the random draws and with them the game would differ from the 64-bit build.
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Where the kernel runs no 32-bit programs, the tests run them through qemu's
# user-mode emulator, called directly: no binfmt handler is needed. Where it
# does run them, the end-to-end tests run through qemu as well, so that a
# fault that shows only under the emulator fails on every machine.
if(NOT CMAKE_IN_TRY_COMPILE AND NOT DEFINED CACHE{CMAKE_CROSSCOMPILING_EMULATOR})
  set(probe_dir ${CMAKE_BINARY_DIR}/CMakeFiles/i386-probe)
  file(WRITE ${probe_dir}/probe.c "int main(void) { return 0; }\n")
  execute_process(COMMAND ${CMAKE_C_COMPILER} -m32 -o ${probe_dir}/probe ${probe_dir}/probe.c
                  RESULT_VARIABLE compiled ERROR_VARIABLE compiler_said)
  if(NOT compiled EQUAL 0)
    message(FATAL_ERROR "${CMAKE_C_COMPILER} -m32 cannot build a program (run scripts/setup-i386):\n"
                        "${compiler_said}")
  endif()
  find_program(QUORVANE_QEMU_I386 qemu-i386-static)
  if(NOT QUORVANE_QEMU_I386)
    message(FATAL_ERROR "qemu-i386-static is missing (run scripts/setup-i386)")
  endif()
  execute_process(COMMAND ${probe_dir}/probe RESULT_VARIABLE ran_directly
                  OUTPUT_QUIET ERROR_QUIET)
  if(ran_directly EQUAL 0)
    set(emulator "")
    set(also_through ${QUORVANE_QEMU_I386})
    set(how "directly, and the end-to-end tests also through ${QUORVANE_QEMU_I386}")
  else()
    set(emulator ${QUORVANE_QEMU_I386})
    set(also_through "")
    set(how "through ${emulator}")
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR "${emulator}" CACHE FILEPATH
      "Runs the 32-bit test programs: empty where the kernel runs them itself")
  set(QUORVANE_E2E_ALSO_THROUGH "${also_through}" CACHE FILEPATH
      "An emulator that the end-to-end tests also run the programs through, in tests named emulated.*")
  message(STATUS "The 32-bit tests run ${how}")
endif()
