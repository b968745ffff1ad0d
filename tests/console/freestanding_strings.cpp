// The string library calls (SysclibForKernel's on the console) that the
// plug-in code in the double-case table links, for the freestanding
// program: plain C definitions, kept apart from the C library's headers,
// whose C++ declarations of strchr, strrchr and strstr differ from them.
#include <cstddef>

// Kept as plain loops: the compiler would otherwise turn them into calls of
// themselves.
#define JXQ_PLAIN_LOOP __attribute__((optimize("no-tree-loop-distribute-patterns")))

extern "C" {

JXQ_PLAIN_LOOP void* memset(void* destination, int value, size_t size) {
  auto* d = static_cast<unsigned char*>(destination);
  for (size_t i = 0; i < size; ++i) d[i] = static_cast<unsigned char>(value);
  return destination;
}
JXQ_PLAIN_LOOP void* memcpy(void* destination, const void* source, size_t size) {
  auto* d = static_cast<unsigned char*>(destination);
  const auto* s = static_cast<const unsigned char*>(source);
  for (size_t i = 0; i < size; ++i) d[i] = s[i];
  return destination;
}
JXQ_PLAIN_LOOP void* memmove(void* destination, const void* source, size_t size) {
  auto* d = static_cast<unsigned char*>(destination);
  const auto* s = static_cast<const unsigned char*>(source);
  if (d < s) return memcpy(destination, source, size);
  while (size > 0) {
    --size;
    d[size] = s[size];
  }
  return destination;
}
JXQ_PLAIN_LOOP int memcmp(const void* a, const void* b, size_t size) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (size_t i = 0; i < size; ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}
JXQ_PLAIN_LOOP size_t strlen(const char* text) {
  size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}
JXQ_PLAIN_LOOP char* strcpy(char* destination, const char* source) {
  char* d = destination;
  while ((*d++ = *source++) != 0) {
  }
  return destination;
}
char* strcat(char* destination, const char* source) {
  strcpy(destination + strlen(destination), source);
  return destination;
}
int strncmp(const char* a, const char* b, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) break;
  }
  return 0;
}
int strcmp(const char* a, const char* b) { return strncmp(a, b, static_cast<size_t>(-1)); }
char* strchr(const char* text, int c) {
  for (;; ++text) {
    if (*text == static_cast<char>(c)) return const_cast<char*>(text);
    if (*text == 0) return nullptr;
  }
}
char* strrchr(const char* text, int c) {
  const char* found = nullptr;
  for (;; ++text) {
    if (*text == static_cast<char>(c)) found = text;
    if (*text == 0) return const_cast<char*>(found);
  }
}
char* strstr(const char* text, const char* part) {
  const size_t length = strlen(part);
  for (; *text != 0; ++text) {
    if (strncmp(text, part, length) == 0) return const_cast<char*>(text);
  }
  return length == 0 ? const_cast<char*>(text) : nullptr;
}

}  // extern "C"
