// Namespaces of a test's own, for a forked child that must see the file system otherwise
// than the machine does (another root, a file system mounted over a folder) while the
// machine's own stays as it is.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace pgw::test {

namespace own_namespaces_detail {

inline bool WriteTo(const char* file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace own_namespaces_detail

// Puts this process into new namespaces of the kinds in `flags` (CLONE_NEWNS...); a user
// other than root gets a user namespace too, in which it is root, so that it may change
// its root and mount there. A mount namespace's mounts reach no other. Only for a
// single-threaded process, such as a forked child. False when the system refuses.
inline bool EnterOwnNamespaces(int flags) {
  using own_namespaces_detail::WriteTo;
  const bool root = ::geteuid() == 0;
  const std::string uid = std::to_string(::getuid());
  const std::string gid = std::to_string(::getgid());
  if (::unshare(flags | (root ? 0 : CLONE_NEWUSER)) != 0) return false;
  if (!root && !(WriteTo("/proc/self/setgroups", "deny") &&
                 WriteTo("/proc/self/uid_map", std::string("0 ").append(uid).append(" 1")) &&
                 WriteTo("/proc/self/gid_map", std::string("0 ").append(gid).append(" 1")))) {
    return false;
  }
  return (flags & CLONE_NEWNS) == 0 ||
         ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace pgw::test
