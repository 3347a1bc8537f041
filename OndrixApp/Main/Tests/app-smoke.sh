#!/usr/bin/env bash
# Starts `ondrix` as a user would, with its folders in a temporary directory and console logging at verbose,
# waits until its event loop takes SIGTERM, sends it, and checks that it left with 0 within 5 seconds, with the
# start-up lines and without a crash report.
# Usage: app-smoke.sh app|previews|xvfb ONDRIX SAMPLE VERSION [GRABBER ARTIFACTS]
#   app       the application on SAMPLE, offscreen: the document is shown, and a second start with the same
#             file hands it over and ends at once
#   previews  the test host, as for previews: the configuration lines, no App object
#   xvfb      the application on SAMPLE on an X display (run under xvfb-run): the document window is grabbed
#             with GRABBER into ARTIFACTS/app-document-window.png
set -uo pipefail

mode=$1 ondrix=$2 sample=$3 version=$4 grabber=${5:-} artifacts=${6:-}
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "app-smoke ($mode): $*" >&2
  echo "--- standard output" >&2; cat "$work/out" >&2
  echo "--- standard error" >&2; cat "$work/err" >&2
  exit 1
}

expect_line() {
  grep -qF -- "$1" "$work/out" || fail "no line with: $1"
}

# Waits up to 60 s for a line with the text in the log of the running instance.
wait_for_line() {
  for _ in $(seq 1 600); do
    grep -qF -- "$1" "$work/out" && return 0
    kill -0 "$pid" 2>/dev/null || fail "ended while waiting for: $1"
    sleep 0.1
  done
  fail "no line with: $1"
}

# The number of log lines with the text.
count_lines() { grep -cF -- "$1" "$work/out"; }

mkdir -p "$work/config" "$work/state" "$work/cache" "$work/data" "$work/runtime"
chmod 700 "$work/runtime"
settings=(
  "XDG_CONFIG_HOME=$work/config" "XDG_STATE_HOME=$work/state" "XDG_CACHE_HOME=$work/cache"
  "XDG_DATA_HOME=$work/data" "XDG_RUNTIME_DIR=$work/runtime"
  "app.runtime.loggerType=console" "app.runtime.logLevel=verbose"
)
arguments=("$sample")
if [ "$mode" = previews ]; then
  settings+=("XCODE_RUNNING_FOR_PREVIEWS=1")
  arguments=()
fi
if [ "$mode" = xvfb ]; then
  settings+=("QT_QPA_PLATFORM=xcb")
fi
# Usage events on, so that each opened document is counted in the log (release and development keys).
mkdir -p "$work/config/ondrix"
printf '{"qor-analytics@isTrackingEnabled": true, "qor-dev-analytics@isTrackingEnabled": true}\n' \
  >"$work/config/ondrix/defaults.json"
name=$(basename "$sample")

env "${settings[@]}" "$ondrix" "${arguments[@]}" >"$work/out" 2>"$work/err" &
pid=$!

# The event loop has begun once the process catches SIGTERM (bit 15 of SigCgt); a slow machine may take a while.
ready=
for _ in $(seq 1 1200); do
  kill -0 "$pid" 2>/dev/null || break
  mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  if [ -n "$mask" ] && (( 0x$mask & (1 << 14) )); then ready=1; break; fi
  sleep 0.1
done
[ -n "$ready" ] || { wait "$pid"; status=$?; pid=; fail "did not come up (status $status)"; }

if [ "$mode" != previews ]; then
  # The document was opened, then its window showed its generated files.
  wait_for_line "Hide animation completed"
  opened=$(grep -nF -- "Will open URL 'file://" "$work/out" | grep -F -- "/$name'" | head -1 | cut -d: -f1)
  hidden=$(grep -nF -- "Hide animation completed" "$work/out" | head -1 | cut -d: -f1)
  [ -n "$opened" ] || fail "no line with: Will open URL 'file://.../$name'"
  [ "$opened" -lt "$hidden" ] || fail "the document was opened after its loading view went"
fi
if [ "$mode" = app ]; then
  # A second start with the same file hands it to the first and ends at once.
  env "${settings[@]}" timeout 15 "$ondrix" "$sample" >"$work/out2" 2>"$work/err2"
  second=$?
  [ "$second" -eq 0 ] || { cat "$work/out2" "$work/err2" >&2; fail "the second start ended with $second"; }
  wait_for_line "Will activate existing window for URL 'file://"
  ! grep -qF -- "Opening file" "$work/out2" || fail "the second start opened the file itself"
fi
if [ "$mode" = xvfb ]; then
  window=$(xwininfo -root -tree | grep -F -- "\"$name\"" | awk '{ print $1 }' | head -1)
  [ -n "$window" ] || fail "no window titled $name on the display"
  mkdir -p "$artifacts"
  "$grabber" "$window" "$artifacts/app-document-window.png" || fail "could not grab window $window"
fi

kill -TERM "$pid"
ended=
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || { ended=1; break; }
  sleep 0.05
done
[ -n "$ended" ] || fail "still running 5 s after SIGTERM"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"

expect_line "App version: $version"
expect_line "Server environment: prod"
expect_line "Is using background sessions: true"
if [ "$mode" != previews ]; then
  grep -q '/App\].*(Memory) +++' "$work/out" || fail "no creation line of the App object"
  # One document from the command line comes as one file.
  expect_line "Opening file: \"$sample\""
  # Counted, and the crash reporting answered (it is off until the user allows it).
  expect_line "Will collect: action=appStart; parameters=[:]"
  expect_line "Unable to submit crash report (if any). Not allowed."
  if [ "$mode" = app ]; then
    [ "$(count_lines "Will open URL '")" -eq 1 ] || fail "the document was opened more than once"
    windows=$(grep -cE 'DocumentWindowController\.cpp:[0-9]+ \(Memory\) \+\+\+' "$work/out")
    [ "$windows" -eq 1 ] || fail "$windows document windows instead of one"
    [ "$(count_lines "Will collect: action=url; ")" -eq 1 ] || fail "not one \"url\" event"
    recent=$(sed -n '/"NSRecentDocumentURLs"/,/]/p' "$work/config/ondrix/defaults.json" | grep -c 'file://')
    [ "$recent" -eq 1 ] || fail "$recent recent documents instead of one"
  fi
else
  ! grep -q '/App\].*(Memory) +++' "$work/out" || fail "the test host made the App object"
  # The configuration lines come first.
  first=$(grep -n 'App version: ' "$work/out" | head -1 | cut -d: -f1)
  [ "$first" = 1 ] || fail "the configuration lines do not come first"
fi
if [ -n "$(find "$work/state" -path '*CrashReports/*' -type f 2>/dev/null)" ]; then
  fail "a crash report was left: $(find "$work/state" -path '*CrashReports/*' -type f)"
fi
echo "app-smoke ($mode): ok"
