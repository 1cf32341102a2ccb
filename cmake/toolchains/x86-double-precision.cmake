# 32-bit x86 code does its floating point in SSE2 registers, so a double is a double in every
# expression, as on x86_64 and as under the Windows compilers, which set the x87 unit to double
# precision. gcc's default x87 code keeps 80-bit intermediates: a comparison of a computed value
# with a stored one then differs from the same comparison on x86_64 (the launcher's timer never
# saw its time stall, and a loop waiting for a double to stop growing never ended).
set(MARLIN_X86_FLOAT_FLAGS "-msse2 -mfpmath=sse")
