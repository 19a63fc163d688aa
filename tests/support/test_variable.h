// An environment variable that a test sets or unsets, given back its value after.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace pgw::test {

class TestVariable {
 public:
  explicit TestVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) old_ = value;
  }
  ~TestVariable() { Set(old_ ? old_->c_str() : nullptr); }
  TestVariable(const TestVariable&) = delete;
  TestVariable& operator=(const TestVariable&) = delete;

  void Set(const char* value) const {
    if (value != nullptr) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace pgw::test
