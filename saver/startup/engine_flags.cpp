/*
 * Builds the engine's switch line in order: a default log level unless the user named one, the
 * user's switches, the WebRTC switch, and one disabled-features switch. That last switch merges
 * the user's last list with the show's own. The add lambda joins parts with single blanks and
 * skips empty ones.
 */
#include "saver/startup/engine_flags.h"

#include "saver/texts.h"

namespace pgw {

std::string EngineFlags(std::string_view userFlags) {
  std::string flags;
  auto add = [&flags](std::string_view part) {
    if (part.empty()) return;
    if (!flags.empty()) flags += ' ';
    flags += part;
  };
  // Any mention of the switch counts as the user's choice.
  if (userFlags.find(texts::kEngineLogLevelFlag) == std::string_view::npos) {
    add(std::string(texts::kEngineLogLevelFlag) + "=3");
  }
  add(userFlags);
  // The user's own disabled features: the value of the last such switch, which is the one
  // the engine reads.
  std::string_view userFeatures;
  for (std::size_t start = 0; start < userFlags.size();) {
    std::size_t end = userFlags.find_first_of(" \t\n", start);
    if (end == std::string_view::npos) end = userFlags.size();
    const std::string_view flag = userFlags.substr(start, end - start);
    // With "--disable-blink-features=A --disable-blink-features=B", userFeatures ends as "B", and
    // the last switch becomes "--disable-blink-features=B,WebTransport".
    if (flag.substr(0, texts::kEngineDisabledFeaturesFlag.size()) ==
        texts::kEngineDisabledFeaturesFlag) {
      userFeatures = flag.substr(texts::kEngineDisabledFeaturesFlag.size());
    }
    start = end + 1;
  }
  add(texts::kEngineWebRtcPolicyFlag);
  std::string features(texts::kEngineDisabledFeaturesFlag);
  if (!userFeatures.empty()) features.append(userFeatures).append(",");
  add(features.append(texts::kEngineFeaturesTakenAway));
  return flags;
}

}  // namespace pgw
