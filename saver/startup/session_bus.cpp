/*
 * Where DBUS_SESSION_BUS_ADDRESS is unset, points it at the bus socket in an absolute
 * XDG_RUNTIME_DIR, or sets it to "disabled:" so that no bus is started.
 */
#include "saver/startup/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace pgw {

void KeepToTheSessionBus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat bus {};
  const std::string socket = std::string(runtime != nullptr ? runtime : "") + "/bus";
  // stat follows links, so a link to a socket counts, and a relative or unset runtime path goes to
  // "disabled:".
  if (runtime != nullptr && *runtime == '/' && ::stat(socket.c_str(), &bus) == 0 &&
      S_ISSOCK(bus.st_mode)) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).c_str(), 1);
  } else {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  }
}

}  // namespace pgw
