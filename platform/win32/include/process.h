// The C run-time's thread routine: prepares the run-time's per-thread state and
// answers a kernel thread handle.
#pragma once

#include "win32/types.h"

using _beginthreadex_proc_type = unsigned(__stdcall*)(void*);

std::uintptr_t _beginthreadex(void* security, unsigned stackSize, _beginthreadex_proc_type start, void* argument,
                              unsigned initFlag, unsigned* threadId);
[[noreturn]] void _endthreadex(unsigned exitCode);
