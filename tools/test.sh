#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Pagewheel and runs every test (the tests that need
# a display run on a virtual one).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh

tools/deps.sh
build

trap stop_xvfb EXIT
start_xvfb
# In a terminal, one line shows the progress and only failures are printed in full.
ctest --test-dir build --output-on-failure --progress -j2 && exit 0

# The tests on the display drive real programs on a shared two-core machine. A failed
# test is run once more, alone, so one bad moment does not hide the rest of the run; but
# a test that needed the second run is a defect to fix, so the run's last lines name it.
failed_tests() { sed 's/^[0-9]*:/  /' build/Testing/Temporary/LastTestsFailed.log; }
failed=$(failed_tests)
echo "Running the failed tests once more, alone:"
if ctest --test-dir build --output-on-failure --rerun-failed; then
  echo
  echo "FLAKY: these tests failed, then passed when run again alone. Fix them: a test must"
  echo "pass the first time, on a fresh machine."
  echo "$failed"
else
  echo
  echo "These tests failed twice:"
  failed_tests
  exit 1
fi
