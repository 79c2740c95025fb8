// The one window of a test run, opened on first use, as the game has one.
#pragma once

#include <gtest/gtest.h>

#include "platform.h"

inline constexpr int kWindowSize = 600;
inline constexpr const char* kWindowTitle = "real backend under test";

inline void OpenWindow() {
  static const int opened = (AppTitle(kWindowTitle), Graphics(kWindowSize, kWindowSize, 0, 60, 0));
  ASSERT_EQ(opened, 1);
}
