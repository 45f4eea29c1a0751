#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Times programs from exec to their first visible window on the X display
# in DISPLAY (normally an Xvfb of its own): each round starts every program
# once, in turn, on a fresh home folder, waits for the X server's MapNotify
# of its first named top-level window, then ends it. Prints each round and
# the median per program.
#   startup-time.py ROUNDS NAME=COMMAND [NAME=COMMAND ...]
# e.g. startup-time.py 15 qrt1=build/bin/qrt1 solo=/usr/games/sgt-solo
import ctypes, os, shlex, shutil, signal, statistics, subprocess, sys, tempfile, time

x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x.XPending.argtypes = [ctypes.c_void_p]
x.XConnectionNumber.argtypes = [ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x.XFree.argtypes = [ctypes.c_void_p]

MapNotify = 19
SubstructureNotifyMask = 1 << 19


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


def wait_for_window(display, deadline):
    """Seconds on the monotonic clock when a top-level window is mapped."""
    import select
    fd = x.XConnectionNumber(display)
    event = XEvent()
    while time.monotonic() < deadline:
        while x.XPending(display):
            x.XNextEvent(display, ctypes.byref(event))
            if event.type == MapNotify and not event.xmap.override_redirect:
                return time.monotonic()
        select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
    return None


def run_once(display, command):
    home = tempfile.mkdtemp(prefix="qrt-start-")
    env = dict(os.environ, HOME=home)
    for var in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
        env.pop(var, None)
    x.XSync(display, 1)  # forget earlier events
    t0 = time.monotonic()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    t1 = wait_for_window(display, t0 + 30)
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    shutil.rmtree(home, ignore_errors=True)
    time.sleep(0.2)
    return None if t1 is None else (t1 - t0) * 1000.0


def main():
    rounds = int(sys.argv[1])
    programs = [a.split("=", 1) for a in sys.argv[2:]]
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("no X display")
    x.XSelectInput(display, x.XDefaultRootWindow(display), SubstructureNotifyMask)
    times = {name: [] for name, _ in programs}
    for r in range(rounds):
        line = []
        for name, command in programs:
            ms = run_once(display, shlex.split(command))
            if ms is None:
                sys.exit(f"{name}: no window within 30 s")
            times[name].append(ms)
            line.append(f"{name} {ms:6.1f} ms")
        print(f"round {r + 1:2}: " + ", ".join(line), flush=True)
    for name, values in times.items():
        print(f"median {name}: {statistics.median(values):.1f} ms "
              f"(min {min(values):.1f}, max {max(values):.1f}, {len(values)} runs)")


main()
