#!/usr/bin/env bash
# Runs the live character scene (gw-characterdemo) on a private Xvfb under four desktops in turn:
# no window manager, Openbox, Openbox with picom (xrender back end) and Openbox with xcompmgr.
# Each desktop gets a fresh X server. Prints each run's checks and exits 1 when any run saw a
# ghost frame or a trail, or could not run.
#
#   tools/characterdemo/desktops.sh OUT_FOLDER [DEMO [PROGRAM_FOLDER]]
#
# GW_DESKTOPS picks desktops (default "none openbox picom xcompmgr"); GW_DISPLAY gives the X
# display number to use (default: the first free one, as Xvfb finds it).
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:?usage: desktops.sh OUT_FOLDER [DEMO [PROGRAM_FOLDER]]}
demo=${2:-$here/build/tools/gw-characterdemo}
program=${3:-$(dirname "$demo")/../bin}
desktops=${GW_DESKTOPS:-none openbox picom xcompmgr}
mkdir -p "$out"

pids=()
stop_all() {
  # Newest first: the compositor and the window manager before their X server.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null; done
  pids=()
  # The next server may take the same display once this one has let it go.
  [ -n "${DISPLAY:-}" ] && for _ in $(seq 50); do [ -e "/tmp/.X${DISPLAY#:}-lock" ] || break; sleep 0.1; done
}
trap stop_all EXIT

# Starts Xvfb and sets DISPLAY; the server writes its number once it takes clients.
start_x() {
  local log=$1 number=${GW_DISPLAY:-} fifo
  fifo=$(mktemp -u) && mkfifo "$fifo"
  if [ -n "$number" ]; then
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -displayfd 3 3>"$fifo" >"$log" 2>&1 &
  else
    Xvfb -screen 0 1024x768x24 -nolisten tcp -displayfd 3 3>"$fifo" >"$log" 2>&1 &
  fi
  pids+=($!)
  read -r -t 15 number <"$fifo"
  rm -f "$fifo"
  [ -n "$number" ] || return 1
  export DISPLAY=":$number"
}

# Waits until a window manager has said that it runs.
wait_wm() {
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  return 1
}

failed=0
printf '%-10s %-8s %-10s %-8s %s\n' desktop character changes ghosts trails
for desktop in $desktops; do
  dir=$out/$desktop
  rm -rf "$dir" && mkdir -p "$dir"
  if ! start_x "$dir/xvfb.log"; then
    echo "$desktop: Xvfb did not start" >&2
    failed=1
    stop_all
    continue
  fi
  ok=1
  if [ "$desktop" != none ]; then
    openbox --sm-disable >"$dir/openbox.log" 2>&1 &
    pids+=($!)
    wait_wm || { echo "$desktop: Openbox did not start" >&2; ok=0; }
  fi
  case $desktop in
    picom) picom --backend xrender --config /dev/null >"$dir/compositor.log" 2>&1 & pids+=($!) ;;
    xcompmgr) xcompmgr >"$dir/compositor.log" 2>&1 & pids+=($!) ;;
  esac
  # The compositor takes its selection within a moment; the scene reports whether it saw one.
  [ "$desktop" = picom ] || [ "$desktop" = xcompmgr ] && sleep 1
  if [ $ok = 1 ]; then
    "$demo" "$dir" "$program" >"$dir/demo.log" 2>&1
    code=$?
    want=no
    [ "$desktop" = picom ] || [ "$desktop" = xcompmgr ] && want=yes
    if ! grep -q "compositor: $want" "$dir/demo.log"; then
      echo "$desktop: the scene did not run on the desktop asked for" >&2
      code=1
    fi
    awk -v d="$desktop" '
      /^frame check, / { n = $3; sub(":", "", n); changes[n] = $4; ghosts[n] = $(NF - 7) }
      /^move check, / { n = $3; sub(":", "", n); trails[n] = $(NF - 3); names[++k] = n }
      END { for (i = 1; i <= k; i++) printf "%-10s %-8s %-10s %-8s %s\n", d, names[i], changes[names[i]], ghosts[names[i]], trails[names[i]] }
    ' "$dir/demo.log"
    grep -E '^(desktop|corners)' "$dir/demo.log" | sed "s/^/$desktop: /"
    [ $code = 0 ] || failed=1
  else
    failed=1
  fi
  stop_all
done
exit $failed
