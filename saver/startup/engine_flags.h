// The web engine's switches the saver runs with, made from the user's own.
#pragma once

#include <string>
#include <string_view>

namespace pgw {

// The switches for the engine (QTWEBENGINE_CHROMIUM_FLAGS) from the user's own `userFlags`:
// - where the user chose no log level, the engine prints only its fatal errors, first;
// - after the user's switches, so that none of theirs overrides them, WebRTC sends nothing
//   but through a proxy, and the features the show takes from pages' scripts
//   (WebTransport) join the user's own list of disabled features, if any: the engine
//   reads only the last such switch.
std::string EngineFlags(std::string_view userFlags);

}  // namespace pgw
