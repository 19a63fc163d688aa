// Reading a child program's answer: the line comes whole however the child writes it.
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pgw::test {
namespace {

struct AnswerCase {
  std::string name;
  std::string script;  // what the child runs, its standard output into the pipe
  std::optional<std::string> line;
};

class ChildAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(ChildAnswer, IsReadUpToItsLineBreak) {
  int pipe[2];
  ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
  ChildProcess child({"sh", "-c", GetParam().script}, {.out = pipe[1]});
  ::close(pipe[1]);
  ASSERT_TRUE(child.started());
  EXPECT_EQ(ReadLine(pipe[0], std::chrono::seconds(5)), GetParam().line);
  ::close(pipe[0]);
}

INSTANTIATE_TEST_SUITE_P(
    ChildProcess, ChildAnswer,
    testing::Values(AnswerCase{"InOneWrite", "printf '42\\n'", "42"},
                    // As Xvfb names its display: the number, then the line break alone.
                    AnswerCase{"LineBreakWrittenApart", "printf 42; sleep 0.3; printf '\\n'", "42"},
                    AnswerCase{"ByteByByte", "for c in 4 2; do printf $c; sleep 0.1; done; echo",
                               "42"},
                    AnswerCase{"EndsWithoutLineBreak", "printf 42", "42"},
                    AnswerCase{"EmptyLine", "echo", ""},
                    AnswerCase{"EndsSayingNothing", "exit 0", std::nullopt},
                    AnswerCase{"NoLineInTime", "printf 42; exec sleep 60", std::nullopt}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// What follows the line break stays in the pipe for the next reader.
TEST(ChildProcess, LinesAfterTheFirstStayToBeRead) {
  int pipe[2];
  ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
  ChildProcess child({"sh", "-c", "printf '1\\n2'; sleep 0.2; printf '\\n3\\n'"}, {.out = pipe[1]});
  ::close(pipe[1]);
  EXPECT_EQ(ReadLine(pipe[0]), "1");
  EXPECT_EQ(ReadLine(pipe[0]), "2");
  EXPECT_EQ(ReadLine(pipe[0]), "3");
  EXPECT_EQ(ReadLine(pipe[0]), std::nullopt);
  ::close(pipe[0]);
}

}  // namespace
}  // namespace pgw::test
