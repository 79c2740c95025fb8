// Table rows that carry their own name (a field `name`, letters and digits
// only), so that a failing row is reported by what it checks.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& row) const {
    return row.param.name;
  }
};
