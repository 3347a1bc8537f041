#!/usr/bin/env python3
"""Opens a document in the application on a running X display, as a person would, and tells what they meet.

    DISPLAY=:135 bench/app_open.py build/OndrixApp/Main/ondrix DOC [--clicks 0.5,1,2,3] [--menu-x X --menu-y Y]
        [--captures DIR]

The application starts with a home and runtime folder of its own. The script notes when the document's window appears, clicks
the window's Help menu at each given delay after that (in seconds; each menu is closed again with Escape) and
notes how long the menu took to open, then waits until the process is idle (no more than 10 ms of CPU in half a
second). It prints, one per line: the window's appearance after the start, each click's delay and the menu's
opening time, the wall-clock time and CPU seconds until idle, and the peak resident memory (VmHWM). With
--captures, a capture of the window is saved there after each menu opened and once idle. A display with a window
manager is needed (Xvfb and openbox); `xdotool`, `xwd` and ImageMagick's `convert` must be installed.
"""

import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time


def run(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout


def visible_windows(pid):
    return set(run("xdotool", "search", "--onlyvisible", "--pid", str(pid)).split())


def cpu_seconds(pid):
    fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_memory_kb(pid):
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


# The window, or the whole screen for None.
def capture(window, path):
    xwd = subprocess.run(["xwd", "-silent"] + (["-id", window] if window else ["-root"]), capture_output=True)
    subprocess.run(["/usr/bin/convert", "xwd:-", str(path)], input=xwd.stdout)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("app")
    parser.add_argument("document")
    parser.add_argument("--clicks", default="0.5,1,2,3")
    parser.add_argument("--menu-x", type=int, default=253, help="the Help menu title's x in the window")
    parser.add_argument("--menu-y", type=int, default=8)
    parser.add_argument("--captures")
    parser.add_argument("--timeout", type=float, default=60)
    options = parser.parse_args()
    delays = [float(delay) for delay in options.clicks.split(",") if delay]
    captures = pathlib.Path(options.captures) if options.captures else None
    if captures:
        captures.mkdir(parents=True, exist_ok=True)

    # A home and a runtime folder of its own: no running instance of the application takes the document.
    home = tempfile.mkdtemp(prefix="ondrix-home-")
    os.mkdir(f"{home}/run", 0o700)
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/.config", XDG_DATA_HOME=f"{home}/.local/share",
                       XDG_CACHE_HOME=f"{home}/.cache", XDG_RUNTIME_DIR=f"{home}/run")
    if run("xdotool", "search", "--onlyvisible", "--name", pathlib.Path(options.document).name).split():
        sys.exit("a window of that name is on the display already")
    start = time.monotonic()
    process = subprocess.Popen([options.app, options.document], env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        title = pathlib.Path(options.document).name
        window = None
        while window is None:
            if time.monotonic() - start > options.timeout:
                sys.exit("no window appeared")
            found = run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(process.pid), "--name", title).split()
            if found:
                window = found[0]
            else:
                time.sleep(0.005)
        appeared = time.monotonic()
        print(f"window appeared: {appeared - start:.3f} s after the start")
        # The window's own top left on the screen, inside the window manager's frame.
        corner = {}
        for line in run("xwininfo", "-id", window).splitlines():
            if "Absolute upper-left" in line:
                corner[line.split()[2].rstrip(":")] = int(line.split()[-1])
        x, y = corner["X"], corner["Y"]

        for number, delay in enumerate(delays, 1):
            wait = appeared + delay - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            before = visible_windows(process.pid)
            clicked = time.monotonic()
            run("xdotool", "mousemove", str(x + options.menu_x), str(y + options.menu_y), "click", "1")
            opened = None
            while time.monotonic() - clicked < 10:
                if visible_windows(process.pid) - before:
                    opened = time.monotonic()
                    break
                time.sleep(0.005)
            late = clicked - appeared
            if opened is None:
                print(f"click {number} at {late:.2f} s: no menu within 10 s")
            else:
                print(f"click {number} at {late:.2f} s: menu open after {opened - clicked:.3f} s")
                if captures:
                    capture(None, captures / f"menu-{number}.png")
            run("xdotool", "key", "Escape")
            time.sleep(0.05)

        # Idle: half a second with no more than 10 ms of CPU.
        while True:
            began = time.monotonic()
            cpu = cpu_seconds(process.pid)
            time.sleep(0.5)
            if cpu_seconds(process.pid) - cpu <= 0.01:
                break
            if began - start > options.timeout:
                print("not idle before the time-out")
                break
        print(f"idle: {began - appeared:.2f} s after the window appeared, {cpu_seconds(process.pid):.2f} CPU-s in all")
        print(f"peak resident memory: {peak_memory_kb(process.pid) / 1024:.0f} MB")
        if captures:
            capture(window, captures / "idle.png")
    finally:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
