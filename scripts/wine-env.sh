# Shell functions for running the Windows build under Wine, sourced by the
# project's scripts and by the build's wine-run (plain sh: no bash features).
# Each caller stops exactly what it started.
#   wine_env PREFIX [DLL_OVERRIDES]
#                          export the environment for a private prefix; Wine's
#                          .NET and HTML engines are switched off unless
#                          DLL_OVERRIDES (or CAROUSEL_DLL_OVERRIDES) says
#                          otherwise; a caller may also export its own
#                          WINEDLLOVERRIDES after this
#   wine_prefix_init       make the prefix once
#   wine_server_start      keep one wineserver up for the whole run; fails
#                          with a line saying why when it cannot
#   wine_server_stop       stops it, and any other that still runs on the prefix;
#                          nothing where this shell started none (the server
#                          that runs is another run's)
#   xvfb_start [GEOMETRY]  own X server on a free display; sets DISPLAY
#   xvfb_stop
#   xorg_monitors_start WxH N
#                          own X server on a free display with N monitors of
#                          WxH side by side (Xorg's dummy driver, one RandR
#                          output each, which switch to 800 x 600 and
#                          640 x 480 as well); sets DISPLAY
#   xorg_monitors_stop
#   carousel_start EXE FOLDER SCREEN
#                          own 640 x 480 X server and wineserver, then EXE
#                          started under Wine in FOLDER (its PID in CAROUSEL_PID);
#                          returns once the carousel's first frame is on the
#                          screen (scripts/first_frame.py, run from the
#                          checkout), else fails with a line saying what the
#                          screen showed, which it saves to SCREEN
#   carousel_stop          closes it with Esc (killed after 5 s), stops both
#                          servers; again, it does nothing
#   wine_fixed ARGS...     wine ARGS without address randomisation, as every
#                          Windows program of the project is started (below)

# Wine 8's preloader has to reserve the addresses Windows gives every process
# (the shared user data at 0x7ffe0000 among them), but with address
# randomisation the kernel puts the preloader's own heap anywhere in the
# gigabyte above its image, now and then on those very addresses. Wine then
# ends at once with status 1 ("failed to map the shared user data", printed
# only with its error messages on): about one start in 7,000, seen as a test
# that failed in 0.01 s saying nothing. Without randomisation the heap lies
# right after the image. The build's runners (wine-run, dxvk-run, faults-run)
# exec "setarch -R wine" for the same reason.
wine_fixed() { setarch -R wine "$@"; }

wine_env() {
  export WINEPREFIX="$1"
  export WINEDLLOVERRIDES="${2:-${CAROUSEL_DLL_OVERRIDES:-mscoree,mshtml=}}"
  export WINEDEBUG="${WINEDEBUG:--all}"
  export WINEARCH=win64
}

wine_prefix_init() {
  if [ -f "$WINEPREFIX/.carousel-ready" ]; then return 0; fi
  mkdir -p "$WINEPREFIX"
  setarch -R wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  # Without a window manager, every window close would otherwise wait 2 s.
  wine_fixed reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.carousel-ready"
}

wine_server_start() {
  wine_prefix_init
  # One that a program still starting at the last stop brought up ends with
  # its programs: given ten seconds.
  if wineserver -k0 2>/dev/null; then timeout 10 wineserver -w 2>/dev/null || true; fi
  # A persistent server. wineserver says nothing when one already runs on
  # the prefix: it only exits with 2.
  server_status=0
  wineserver -p || server_status=$?
  if [ "$server_status" -eq 2 ]; then
    echo "wineserver did not start: another one already runs on $WINEPREFIX" >&2
    return 1
  elif [ "$server_status" -ne 0 ]; then
    echo "wineserver did not start on $WINEPREFIX (exit status $server_status)" >&2
    return 1
  fi
  WINE_SERVER_STARTED=1
  # The warm-up keeps its helpers off later stderr pipes.
  wine_fixed cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# A Wine program still starting while its server goes starts a server of its
# own: stopped as well, until none runs on the prefix.
wine_server_stop() {
  [ "${WINE_SERVER_STARTED:-0}" -eq 1 ] || return 0
  WINE_SERVER_STARTED=0
  for _ in 1 2 3 4 5; do
    wineserver -k 2>/dev/null || return 0
    wineserver -w 2>/dev/null || true
  done
  if wineserver -k0 2>/dev/null; then
    echo "a wineserver still runs on $WINEPREFIX after five stops" >&2
  fi
}

XVFB_PID=""
# The server picks a free display itself (-displayfd) and says which once it
# is ready: two runs starting at once cannot take the same one.
xvfb_start() {
  geometry="${1:-640x480x24}"
  xvfb_display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3>"$xvfb_display_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 200); do
    n=$(head -n 1 "$xvfb_display_file")
    if [ -n "$n" ]; then
      rm -f "$xvfb_display_file"
      export DISPLAY=":$n"
      return 0
    fi
    if ! kill -0 "$XVFB_PID" 2>/dev/null; then break; fi
    sleep 0.05
  done
  rm -f "$xvfb_display_file"
  echo "Xvfb did not start" >&2
  return 1
}

xvfb_stop() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}

XORG_PID=""
XORG_DIR=""
# A mode line for each size the monitors offer (VESA timings).
xorg_mode_lines() {
  cat <<'MODES'
  Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
  Modeline "800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync
  Modeline "640x480" 25.175 640 656 752 800 480 490 492 525 -hsync -vsync
MODES
}

# Input devices are not taken from the machine (the tests type through
# XTEST), and the server shares the console's VT without switching it.
xorg_monitors_start() {
  size=$1
  count=$2
  width=${size%x*}
  height=${size#*x}
  XORG_DIR=$(mktemp -d)
  cat >"$XORG_DIR/xorg.conf" <<CONF
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 131072
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
$(xorg_mode_lines)
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual $((width * count)) $height
    Modes "$size" "800x600" "640x480"
  EndSubSection
EndSection
CONF
  # There before the server starts: the loop below reads it at once, and the
  # redirection of the job in the background may come later.
  : >"$XORG_DIR/display"
  /usr/lib/xorg/Xorg -displayfd 3 -config "$XORG_DIR/xorg.conf" -logfile "$XORG_DIR/xorg.log" \
    -noreset -nolisten tcp -sharevts -novtswitch -keeptty 3>"$XORG_DIR/display" >/dev/null 2>&1 &
  XORG_PID=$!
  for i in $(seq 1 200); do
    n=$(head -n 1 "$XORG_DIR/display")
    if [ -n "$n" ]; then break; fi
    if ! kill -0 "$XORG_PID" 2>/dev/null; then break; fi
    sleep 0.05
  done
  if [ -z "${n:-}" ]; then
    echo "Xorg with the dummy driver did not start; its log:" >&2
    cat "$XORG_DIR/xorg.log" >&2 2>/dev/null || true
    return 1
  fi
  export DISPLAY=":$n"
  # Each further output gets the modes of the first and stands right of the one before.
  i=1
  while [ "$i" -lt "$count" ]; do
    for mode in "$size" 800x600 640x480; do xrandr --addmode "DUMMY$i" "$mode"; done
    xrandr --output "DUMMY$i" --mode "$size" --right-of "DUMMY$((i - 1))"
    i=$((i + 1))
  done
  if [ "$(xrandr --listmonitors | head -n 1)" != "Monitors: $count" ]; then
    echo "Xorg's dummy driver did not give $count monitors:" >&2
    xrandr --listmonitors >&2
    return 1
  fi
}

xorg_monitors_stop() {
  if [ -n "$XORG_PID" ]; then
    kill "$XORG_PID" 2>/dev/null || true
    wait "$XORG_PID" 2>/dev/null || true
    XORG_PID=""
  fi
  if [ -n "$XORG_DIR" ]; then
    rm -rf "$XORG_DIR"
    XORG_DIR=""
  fi
}

CAROUSEL_PID=""
carousel_start() {
  xvfb_start 640x480x24
  wine_server_start
  (cd "$2" && exec setarch -R wine "$1") >/dev/null 2>&1 &
  CAROUSEL_PID=$!
  # On a loaded machine Wine can take seconds to start the program.
  python3 scripts/first_frame.py "$2" "$CAROUSEL_PID" 30 "$3"
}

carousel_stop() {
  if [ -n "$CAROUSEL_PID" ] && kill -0 "$CAROUSEL_PID" 2>/dev/null; then
    xdotool key Escape 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$CAROUSEL_PID" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$CAROUSEL_PID" 2>/dev/null; then kill "$CAROUSEL_PID" 2>/dev/null || true; fi
  fi
  CAROUSEL_PID=""
  wine_server_stop
  xvfb_stop
}
