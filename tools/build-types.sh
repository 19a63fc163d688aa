#!/usr/bin/env bash
# Builds the core and both programs in other build types, each in a folder of its own
# (build-release/, build-debian/, ...), with warnings as errors: whatever type a developer
# or a packager chooses, Pagewheel builds without a warning.
#
# Usage: tools/build-types.sh [TYPE...]
#   TYPE: Release, RelWithDebInfo, Debug, or debian (Debian's packaging flags, as
#   dpkg-buildflags gives them). Without a TYPE: all four.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh
[ $# -gt 0 ] || set -- Release RelWithDebInfo Debug debian
for type in "$@"; do
  case $type in
    Release | RelWithDebInfo | Debug) flags=(-DCMAKE_BUILD_TYPE="$type") ;;
    debian)
      # As a Debian package builds: no build type of CMake's, and the distribution's
      # flags, the preprocessor's (_FORTIFY_SOURCE) among the compiler's.
      flags=(-DCMAKE_BUILD_TYPE=None
        "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
        "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)")
      ;;
    *)
      echo "build-types.sh: unknown build type '$type' (Release, RelWithDebInfo, Debug, debian)" >&2
      exit 2
      ;;
  esac
  folder=build-${type,,}
  started=$SECONDS
  cmake -S . -B "$folder" -G Ninja -DPGW_WERROR=ON -DPGW_TESTS=OFF -DPGW_BENCH=OFF \
    "${flags[@]}" >/dev/null
  cmake --build "$folder" --target pgw_core pagewheel_scr pagewheel_exe
  echo "$type: the core and both programs built without a warning in $folder/ ($((SECONDS - started)) s)"
done
