// The real pointer and keyboard of the X display, driven by xdotool as a person would,
// and windows found by their titles as xdotool finds them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace pgw::test {

// Runs xdotool with `arguments` ("mousemove", "400", "300", "click", "1"...), which must
// succeed.
inline void Xdotool(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "xdotool");
  ASSERT_EQ(RunToEnd(arguments), 0) << "xdotool " << arguments[1] << " failed";
}

// The id of the first window whose title is exactly `title`; empty when there is none.
inline std::string WindowTitled(const std::string& title) {
  return Output("xdotool search --name '^" + title + "$' | head -n 1");
}

}  // namespace pgw::test
