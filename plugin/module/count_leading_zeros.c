/* The count of leading zero bits of a 32-bit word, which GCC calls for
   __builtin_clz where the processor has no instruction for it (MIPS II):
   the soft double-precision helpers normalise their fractions with it.
   Halving the window each step keeps it to five tests and a last one for
   the top bit, without a loop the compiler could turn back into a call of
   this very helper. 0 gives 32. */
int __clzsi2(unsigned int value);

int __clzsi2(unsigned int value) {
  int count = 0;
  if ((value & 0xFFFF0000u) == 0) {
    count += 16;
    value <<= 16;
  }
  if ((value & 0xFF000000u) == 0) {
    count += 8;
    value <<= 8;
  }
  if ((value & 0xF0000000u) == 0) {
    count += 4;
    value <<= 4;
  }
  if ((value & 0xC0000000u) == 0) {
    count += 2;
    value <<= 2;
  }
  if ((value & 0x80000000u) == 0) {
    count += 1;
    value <<= 1;
  }
  if ((value & 0x80000000u) == 0) count += 1;
  return count;
}
