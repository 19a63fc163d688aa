// Starts another program, detached from the one that starts it.
#pragma once

#include <string>
#include <vector>

namespace pgw {

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // `program` is a path and `arguments` its argument list, each in the local 8-bit
  // encoding. Each goes to the program as one argument, as it stands: no shell splits or
  // reads them, so blanks and quotes in a path need no quoting. Whether the program
  // started is not reported.
  virtual void Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// A separate process through QProcess; the caller neither waits for it nor learns its end.
class DetachedProgramStarter : public ProgramStarter {
 public:
  void Start(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace pgw
