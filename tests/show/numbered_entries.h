// A settings record whose list holds the entries "p0", "p1", ... for the rotation's tests.
#pragma once

#include <string>

#include "saver/settings/saver_settings.h"

namespace pgw::test {

inline SaverSettings NumberedEntries(int entries, bool random) {
  SaverSettings s;
  for (int i = 0; i < entries; ++i) {
    // Appended, because GCC 12 at -O3 misreads a constant put before a string.
    std::string& entry = s.Pages[static_cast<std::size_t>(i)];
    entry.push_back('p');
    entry += std::to_string(i);
  }
  s.RandomOrder = random;
  return s;
}

}  // namespace pgw::test
