// An X display of a test's own (Xvfb), for tests that take over a whole display: a window
// manager, a screen saver daemon.
#pragma once

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace pgw::test {

class PrivateDisplay {
 public:
  // Starts Xvfb on a display number no other X server holds, one screen of `size`
  // ("WIDTHxHEIGHTxDEPTH"); Xvfb names the number it took, in a line that may come in
  // more than one write.
  explicit PrivateDisplay(const std::string& size = "1280x1024x24") {
    int pipe[2];
    if (::pipe(pipe) != 0) return;
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe[1]),
                                             "-screen", "0", size, "-nolisten", "tcp"});
    ::close(pipe[1]);
    const std::optional<std::string> number = ReadLine(pipe[0]);
    ::close(pipe[0]);
    if (number && !number->empty()) name_ = ":" + *number;
  }
  ~PrivateDisplay() {
    if (server_) server_->Terminate();
  }
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // ":N", or empty when the server did not start.
  const std::string& name() const { return name_; }
  pid_t pid() const { return server_ ? server_->pid() : -1; }

 private:
  std::optional<ChildProcess> server_;
  std::string name_;
};

}  // namespace pgw::test
