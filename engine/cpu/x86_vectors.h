// Whether the x86-64 vector paths are compiled in. They are only for that
// target, each chosen at run time by what the processor has; elsewhere, and
// in a build with ORVANE_SIMD=0 (the portable paths alone, as other processors
// run them), the portable paths are the only ones.
#pragma once

#if defined(__x86_64__) && (!defined(ORVANE_SIMD) || ORVANE_SIMD)
#define ORVANE_X86_VECTORS 1
#else
#define ORVANE_X86_VECTORS 0
#endif
