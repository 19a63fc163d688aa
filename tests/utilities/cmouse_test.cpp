/*
 * Checks that CMouse, driving a FakePointer, turns a written float coordinate into a whole pixel
 * by rounding half to even, clamps values beyond int to its limits, and maps NaN to 0. Each
 * RoundCase pairs a written float with the pixel it must give. The parameterised test writes the
 * same value to x and then Y, so both axes are checked, and the axis not yet written is shown to
 * stay where it was.
 */
#include "saver/utilities/cmouse.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/case_name.h"
#include "tests/support/fake_pointer.h"

namespace pgw {
namespace {

using test::FakePointer;

struct RoundCase {
  float written;
  int pixel;
};

// Prints only the written float, so a failing case names the input that failed rather than the
// whole struct.
void PrintTo(const RoundCase& c, std::ostream* os) {
  *os << c.written;
}

class PointerWrites : public testing::TestWithParam<RoundCase> {};

TEST_P(PointerWrites, RoundHalfToEvenAndKeepTheOtherAxis) {
  FakePointer pointer;
  CMouse mouse(pointer);
  mouse.x(GetParam().written);
  // Only x has been written so far; the fake pointer's y must still read 20.
  EXPECT_EQ(pointer.at, (ScreenPoint{GetParam().pixel, 20}));
  mouse.Y(GetParam().written);
  EXPECT_EQ(pointer.at, (ScreenPoint{GetParam().pixel, GetParam().pixel}));
  EXPECT_EQ(mouse.x(), static_cast<float>(GetParam().pixel));
  EXPECT_EQ(mouse.Y(), static_cast<float>(GetParam().pixel));
}

// Traced: 100.5 goes to 100 and 101.5 to 102 (halves go to the even neighbour), -1.5 to -2, 1e20
// to INT_MAX.
INSTANTIATE_TEST_SUITE_P(CMouse, PointerWrites,
                         testing::Values(RoundCase{100.5f, 100}, RoundCase{101.5f, 102},
                                         RoundCase{99.4f, 99}, RoundCase{99.6f, 100},
                                         RoundCase{0.5f, 0}, RoundCase{-0.5f, 0},
                                         RoundCase{-1.5f, -2}, RoundCase{400.0f, 400},
                                         RoundCase{1e20f, std::numeric_limits<int>::max()},
                                         RoundCase{-1e20f, std::numeric_limits<int>::min()},
                                         RoundCase{std::numeric_limits<float>::quiet_NaN(), 0}),
                         [](const testing::TestParamInfo<RoundCase>& info) {
                           // Pixels repeat across cases (100 and 0 each appear twice), so the
                           // index goes into the name as well.
                           return test::CaseName(info.index, std::to_string(info.param.pixel));
                         });

}  // namespace
}  // namespace pgw
