#pragma once
// The duct cells' loops are where a calculation spends its time. A function
// marked VM_CELL_LOOPS is built twice, for the baseline instruction set and
// for AVX2, with everything it calls taken into it, and the loader picks the
// one the processor runs. AVX2 alone brings no fused multiply-add, so both
// round every operation alike and give the same answers to the bit.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VM_CELL_LOOPS __attribute__((flatten, target_clones("avx2", "default")))
#else
#define VM_CELL_LOOPS
#endif
