#!/usr/bin/env bash
# Starts `ondrix` as a user would, with its folders in a temporary directory and console logging at verbose,
# waits until its event loop takes SIGTERM, sends it, and checks that it left with 0 within 5 seconds, with the
# start-up lines and without a crash report.
# Usage: app-smoke.sh app|previews ONDRIX SAMPLE VERSION
#   app       the application on SAMPLE
#   previews  the test host, as for previews: the configuration lines, no App object
set -uo pipefail

mode=$1 ondrix=$2 sample=$3 version=$4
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
if [ "$mode" = app ]; then
  grep -q '/App\].*(Memory) +++' "$work/out" || fail "no creation line of the App object"
  expect_line "Opening files: [\"$sample\"]"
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
