// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Arms the fault injection of a test linked with it: the `failAt`th call
// that writes inside `folder` fails (0: none does, the calls are only
// counted), or with `kill` ends the process there.
extern "C" void fare_fault_arm(const char* folder, long failAt, int kill);
extern "C" void fare_fault_disarm();
// The calls that wrote inside the folder since it was armed.
extern "C" long fare_fault_calls();
// The kind of the nth call since it was armed: "open", "write", "fsync",
// "fdatasync", "fchmod", "close", "link" or "rename"; empty past the last.
extern "C" const char* fare_fault_call(long n);
