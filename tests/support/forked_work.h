// Work that a test runs in a forked child of its own, for what the test's process must not
// do itself: wait without end, take all the memory, or drop root's privileges.
#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

namespace pgw::test {

// The user and group "nobody", which root becomes where a test needs the system's checks.
inline constexpr uid_t kNobody = 65534;

struct ChildWork {
  // Run as "nobody" when the test runs as root; a test that is no root already runs
  // without privileges.
  bool withoutPrivileges = false;
};

// What `work` returns, run in a child that is ended after ten seconds and, outside
// AddressSanitizer (which reserves far more address space for itself), may take no more
// than 1 GiB of memory. A child that does not get to return says how it ended instead.
inline std::string InForkedChild(const std::function<std::string()>& work, ChildWork how = {}) {
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no child";
  if (child == 0) {
    ::close(channel[0]);
    ::alarm(10);
#ifndef __SANITIZE_ADDRESS__
    const rlimit memory{rlim_t{1} << 30, rlim_t{1} << 30};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    if (how.withoutPrivileges && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(3);
    }
    // The child never returns into the test: it would run the rest of the tests again.
    try {
      const std::string answer = work();
      const bool written =
          ::write(channel[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
      ::_exit(written ? 0 : 4);
    } catch (...) {
      ::_exit(5);
    }
  }
  ::close(channel[1]);
  std::string answer;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
    if (got > 0) {
      answer.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status))
    return "the child was ended by signal " + std::to_string(WTERMSIG(status));
  if (WEXITSTATUS(status) == 3) return "the child could not become nobody";
  if (WEXITSTATUS(status) == 5) return "the work threw (out of memory?)";
  if (WEXITSTATUS(status) != 0) return "the child could not answer";
  return answer;
}

}  // namespace pgw::test
