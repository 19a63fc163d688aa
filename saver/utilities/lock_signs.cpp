#include "saver/utilities/lock_signs.h"

#include "saver/settings/blanks.h"

namespace pgw {

std::optional<XScreenSaverStatus> ParseXScreenSaverStatus(const std::vector<std::uint32_t>& items,
                                                          std::uint32_t lock, std::uint32_t auth) {
  if (items.size() < 2) return std::nullopt;
  XScreenSaverStatus status;
  status.locked = items[0] != 0 && (items[0] == lock || items[0] == auth);
  // From 6.11 on the second item is the time's high half, 0 until 2106; before, it is the
  // whole time, never 0. An older property read the new way gives a time long past (a
  // display mode's number), which no request is older than.
  if (items.size() >= 3 && items[1] == 0) {
    status.since = items[2];
  } else {
    status.since = items[1];
  }
  return status;
}

bool SessionHeld(const LockSigns& signs) {
  const bool hintTurnedOn = signs.lockedHint && !signs.lockedHintBefore;
  const bool xscreensaverLocked = signs.xscreensaverRuns && signs.xscreensaver &&
                                  signs.xscreensaver->locked &&
                                  signs.xscreensaver->since >= signs.requestedAt;
  return hintTurnedOn || xscreensaverLocked || signs.lockingSaverActive;
}

std::optional<bool> ParseBooleanSetting(std::string_view printed) {
  if (printed.ends_with('\n')) printed.remove_suffix(1);
  const std::string_view value = TrimBlanks(printed);
  if (value == "true") return true;
  if (value == "false") return false;
  return std::nullopt;
}

}  // namespace pgw
