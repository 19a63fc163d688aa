# Shared by the set-up scripts: the build and a virtual X display.

# Configures build/ and builds the TARGETs in it, everything without one (the programs
# land in build/bin), with warnings as errors as every developer builds.
build() {
  cmake -S . -B build -G Ninja -DPGW_WERROR=ON >/dev/null
  cmake --build build ${1:+--target "$@"}
}

# Starts Xvfb on the first display number no other X server holds and exports DISPLAY;
# stop_xvfb ends it. The screen is 1920x1080 unless another size is given ("3840x2160").
# Like a desktop session, it gives the programs a private runtime folder where none is set.
start_xvfb() {
  local size=${1:-1920x1080} number tries
  for ((number = 90; number < 200; number++)); do
    [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
    Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    for ((tries = 0; tries < 100; tries++)); do
      if xdpyinfo -display ":$number" >/dev/null 2>&1; then
        export DISPLAY=":$number"
        if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
          RUNTIME_FOLDER=$(mktemp -d)
          export XDG_RUNTIME_DIR=$RUNTIME_FOLDER
        fi
        return 0
      fi
      # Another server took this number first: try the next one.
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    stop_xvfb
  done
  echo "could not start Xvfb" >&2
  return 1
}

stop_xvfb() {
  if [[ -n ${XVFB_PID:-} ]]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
  if [[ -n ${RUNTIME_FOLDER:-} ]]; then
    rm -rf "$RUNTIME_FOLDER"
    unset XDG_RUNTIME_DIR RUNTIME_FOLDER
  fi
}
