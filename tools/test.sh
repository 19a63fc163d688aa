#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Pagewheel and runs every test (the tests that need
# a display run on a virtual one).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh

tools/deps.sh
build_all

trap stop_xvfb EXIT
start_xvfb
if ! ctest --test-dir build --output-on-failure -j2; then
  # The tests on the display drive real programs on a shared two-core machine. A test
  # that failed is run once more, alone: one that passes then is named as flaky above
  # (its failure stays in the log); one that fails again fails the run.
  echo "Running the failed tests once more, alone:"
  ctest --test-dir build --output-on-failure --rerun-failed
fi
