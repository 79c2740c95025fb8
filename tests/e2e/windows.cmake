# The Windows program under wine in a private X server, against the Linux
# program built from the same source. Included by CMakeLists.txt in the
# Windows build in place of the Linux end-to-end tests.

set(QUORVANE_NATIVE_PROGRAM_DIR "" CACHE PATH
    "Folder of the Linux program, whose menu picture the Windows program's must equal")
find_program(QUORVANE_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
string(JOIN " " emulator ${CMAKE_CROSSCOMPILING_EMULATOR})

add_test(NAME e2e_windows_program
  COMMAND ${QUORVANE_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/test_windows_program.py)
set_tests_properties(e2e_windows_program PROPERTIES TIMEOUT 300 ENVIRONMENT
  "QUORVANE_PROGRAM_DIR=$<TARGET_FILE_DIR:Tessarind_mo>;QUORVANE_NATIVE_PROGRAM_DIR=${QUORVANE_NATIVE_PROGRAM_DIR};QUORVANE_EMULATOR=${emulator};PYTHONDONTWRITEBYTECODE=1")
