#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A dock along the bottom of the X screen that reserves its height with
_NET_WM_STRUT_PARTIAL, as a desktop's taskbar does. Arguments: screen width,
screen height, dock height. Runs until it is ended."""
import ctypes, signal, sys
c = ctypes
x = c.CDLL("libX11.so.6")
x.XOpenDisplay.restype = c.c_void_p
x.XOpenDisplay.argtypes = [c.c_char_p]
x.XDefaultRootWindow.restype = c.c_ulong
x.XDefaultRootWindow.argtypes = [c.c_void_p]
x.XCreateSimpleWindow.restype = c.c_ulong
x.XCreateSimpleWindow.argtypes = [c.c_void_p, c.c_ulong, c.c_int, c.c_int, c.c_uint, c.c_uint, c.c_uint, c.c_ulong, c.c_ulong]
x.XInternAtom.restype = c.c_ulong
x.XInternAtom.argtypes = [c.c_void_p, c.c_char_p, c.c_int]
x.XChangeProperty.argtypes = [c.c_void_p, c.c_ulong, c.c_ulong, c.c_ulong, c.c_int, c.c_int, c.c_void_p, c.c_int]
x.XMapWindow.argtypes = [c.c_void_p, c.c_ulong]
x.XFlush.argtypes = [c.c_void_p]
width, height, size = (int(v) for v in sys.argv[1:4])
d = x.XOpenDisplay(None)
w = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 0, height - size, width, size, 0, 0, 0x808080)
def prop(name, kind, values):
    data = (c.c_long * len(values))(*values)
    x.XChangeProperty(d, w, x.XInternAtom(d, name, 0), kind, 32, 0, data, len(values))
prop(b"_NET_WM_WINDOW_TYPE", 4, [x.XInternAtom(d, b"_NET_WM_WINDOW_TYPE_DOCK", 0)])
prop(b"_NET_WM_STRUT", 6, [0, 0, 0, size])
prop(b"_NET_WM_STRUT_PARTIAL", 6, [0, 0, 0, size, 0, 0, 0, 0, 0, 0, 0, width - 1])
x.XMapWindow(d, w)
x.XFlush(d)
signal.signal(signal.SIGTERM, lambda *a: sys.exit(0))
signal.pause()
