#!/usr/bin/env python3
"""Sends mouse and keyboard input to an X display through the XTEST extension (for walking the client under Xvfb).

    DISPLAY=:5 tools/xvfb/xinput.py click X Y | move X Y | scroll X Y STEPS | type TEXT | key NAME | wait SECONDS

Steps of scroll go down when positive, up when negative; several commands may follow one another.

Key names are X keysym names ("Return", "Tab", "Escape", "BackSpace", "ctrl+a"); TEXT is typed as ASCII.
"""
import ctypes
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]

SHIFTED = '~!@#$%^&*()_+{}|:"<>?'
NAMES = {" ": "space", ".": "period", "@": "at", "+": "plus", "-": "minus", "_": "underscore", ",": "comma",
         "!": "exclam", "#": "numbersign", ":": "colon", "/": "slash"}

display = x11.XOpenDisplay(None)
if not display:
    raise SystemExit("no display")


def code(name):
    sym = x11.XStringToKeysym(name.encode())
    if not sym:
        raise SystemExit("unknown key " + name)
    return x11.XKeysymToKeycode(display, sym)


def press(names):
    codes = [code({"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}.get(n, n)) for n in names]
    for c in codes:
        xtst.XTestFakeKeyEvent(display, c, 1, 0)
    for c in reversed(codes):
        xtst.XTestFakeKeyEvent(display, c, 0, 0)
    x11.XSync(display, 0)
    time.sleep(0.03)


def main(args):
    while args:
        what = args.pop(0)
        if what in ("click", "move"):
            x, y = int(args.pop(0)), int(args.pop(0))
            xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
            if what == "click":
                xtst.XTestFakeButtonEvent(display, 1, 1, 0)
                xtst.XTestFakeButtonEvent(display, 1, 0, 0)
            x11.XSync(display, 0)
        elif what == "scroll":
            x, y, steps = int(args.pop(0)), int(args.pop(0)), int(args.pop(0))
            xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
            for _ in range(abs(steps)):
                button = 5 if steps > 0 else 4
                xtst.XTestFakeButtonEvent(display, button, 1, 0)
                xtst.XTestFakeButtonEvent(display, button, 0, 0)
                x11.XSync(display, 0)
                time.sleep(0.03)
        elif what == "type":
            for ch in args.pop(0):
                name = NAMES.get(ch, ch)
                press(["shift", name] if ch.isupper() or ch in SHIFTED else [name])
        elif what == "key":
            press(args.pop(0).split("+"))
        elif what == "wait":
            time.sleep(float(args.pop(0)))
        else:
            raise SystemExit(__doc__)
        time.sleep(0.05)


main(sys.argv[1:])
