# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a program on an X display of its own, with a window manager.

    on_x_display.py XVFB OPENBOX PROGRAM [ARGUMENT...]

Starts Xvfb on the first free display (a screen of 1280 x 1024 pixels) and
the window manager on it, runs the program there on Qt's X11 platform and
ends with the program's exit status.
"""

import os
import subprocess
import sys
import tempfile
import time


def start_display(xvfb, log=subprocess.DEVNULL):
    """An X server of its own, on the first free display it finds."""
    read, write = os.pipe()
    server = subprocess.Popen(
        [xvfb, "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write,), stdout=log, stderr=log)
    os.close(write)
    number = b""
    with os.fdopen(read, "rb") as pipe:
        while not number.endswith(b"\n"):
            byte = pipe.read(1)
            if not byte:
                raise RuntimeError("Xvfb did not start")
            number += byte
    return server, ":" + number.decode().strip()


def main():
    xvfb, manager, program = sys.argv[1:4]
    server, display = start_display(xvfb)
    processes = [server]
    try:
        with tempfile.TemporaryDirectory(prefix="lumivex-x.") as runtime:
            os.chmod(runtime, 0o700)
            environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                               XDG_RUNTIME_DIR=runtime, HOME=runtime)
            environment.pop("WAYLAND_DISPLAY", None)
            # The window manager runs its start-up command once it manages
            # the screen; the program's window must find it there.
            ready = os.path.join(runtime, "ready")
            processes.append(subprocess.Popen([manager, "--startup", f"touch {ready}"],
                                              env=environment, stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL))
            deadline = time.monotonic() + 20
            while not os.path.exists(ready):
                if time.monotonic() > deadline or processes[-1].poll() is not None:
                    print("the window manager did not start", file=sys.stderr)
                    return 1
                time.sleep(0.02)
            return subprocess.call([program] + sys.argv[4:], env=environment)
    finally:
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()


if __name__ == "__main__":
    sys.exit(main())
