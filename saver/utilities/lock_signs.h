// The signs that a lock holds the desktop session after the show asked for one, and which
// of them count: a locker seen holding the session since the request, never a state left
// from before it, nor a screen saver that only turned active.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pgw {

// XScreenSaver's state as its daemon keeps it in the root window's _SCREENSAVER_STATUS.
struct XScreenSaverStatus {
  bool locked = false;     // LOCK, or AUTH (locked, with its password dialog up)
  std::int64_t since = 0;  // when it took that state, in seconds since 1970
};

// The property's 32-bit items: the state's atom (LOCK, AUTH, BLANK, or 0 while nothing
// covers the screen), the time it took that state (one item up to XScreenSaver 6.10; a
// high and a low half from 6.11 on), then its display modes. `lock` and `auth` are the
// display's atoms LOCK and AUTH, 0 for one it does not have. Nothing when the items are
// too few.
std::optional<XScreenSaverStatus> ParseXScreenSaverStatus(const std::vector<std::uint32_t>& items,
                                                          std::uint32_t lock, std::uint32_t auth);

// What the session lock sees of the desktop after its request.
struct LockSigns {
  std::int64_t requestedAt = 0;  // the time of the request, in seconds since 1970
  // logind's LockedHint on the session as the request went out, and now.
  bool lockedHintBefore = false;
  bool lockedHint = false;
  // Whether XScreenSaver's daemon runs, and the state on the root window.
  bool xscreensaverRuns = false;
  std::optional<XScreenSaverStatus> xscreensaver = std::nullopt;
  // Whether a screen saver is active whose own setting says that it locks when asked.
  bool lockingSaverActive = false;
};

// Whether a lock holds the session: logind's LockedHint turned on since the request, the
// running XScreenSaver locked at the request or later, or a saver that locks when asked
// turned active.
bool SessionHeld(const LockSigns& signs);

// A yes/no setting as the desktops' settings tools print it: a line "true" or "false",
// blanks around the word allowed; nothing for any other text.
std::optional<bool> ParseBooleanSetting(std::string_view printed);

}  // namespace pgw
