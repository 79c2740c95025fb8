// The table test of DocumentAddress, whose rows come from more than one
// file: those that hold on every system, and those of Windows paths.
#pragma once

#include <gtest/gtest.h>

struct AddressCase {
  const char* name;
  const char* target;
  const char* workingDirectory;
  const char* address;
};

class DocumentAddressTest : public testing::TestWithParam<AddressCase> {};
