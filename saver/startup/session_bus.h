// The user's session bus, for the programs that reach the desktop's session lock over it.
#pragma once

namespace pgw {

// Without DBUS_SESSION_BUS_ADDRESS, asking for the session bus starts one on the X display
// (dbus-launch and a dbus-daemon) that outlives the program: one more with every show. The
// bus of the user's session at $XDG_RUNTIME_DIR/bus is taken where there is one; where there
// is none, the program goes without a session bus.
void KeepToTheSessionBus();

}  // namespace pgw
