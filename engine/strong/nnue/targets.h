#pragma once

// The network's hot loops are compiled three times, for the baseline amd64 processor, for AVX2
// and for AVX-512 (x86-64-v4), and the loader picks the best the processor runs (GCC's function
// multiversioning): the package stays built for the baseline. Elsewhere they are compiled once
// for the target. The integer sums are the same on every path. The thread sanitizer's runtime is
// not ready when the loader runs the choosing code, so its builds keep to the baseline.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define HADRIK_NETWORK_TARGETS __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define HADRIK_NETWORK_TARGETS
#endif
