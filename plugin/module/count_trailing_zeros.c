/* The count of trailing zero bits of a 32-bit word, which GCC calls for
   __builtin_ctz (and so std::countr_zero) where the processor has no
   instruction for it (MIPS II): the comparison search finds its first
   matching lane with it. Halving the window each step keeps it to five
   tests, without a loop the compiler could turn back into a call of this
   very helper. 0 gives 32. */
int __ctzsi2(unsigned int value);

int __ctzsi2(unsigned int value) {
  if (value == 0) return 32;
  int count = 0;
  if ((value & 0x0000FFFFu) == 0) {
    count += 16;
    value >>= 16;
  }
  if ((value & 0x000000FFu) == 0) {
    count += 8;
    value >>= 8;
  }
  if ((value & 0x0000000Fu) == 0) {
    count += 4;
    value >>= 4;
  }
  if ((value & 0x00000003u) == 0) {
    count += 2;
    value >>= 2;
  }
  if ((value & 0x00000001u) == 0) count += 1;
  return count;
}
