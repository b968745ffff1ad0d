// The plug-in's own printf-style formatter, bounded by the caller's buffer.
// The console's kernel library has no vsnprintf, so both builds format with
// this one and print the same texts.
#pragma once

#include <cstdarg>

// Formats as snprintf does for the conversions c, s, d, i, u, x, X and %,
// with the flags '-', '0', '+', ' ' and '#', a width and a precision (digits
// or '*'), and no length modifiers. A directive outside that set is copied
// as it stands and takes no argument. Writes at most size - 1 characters and
// a terminator (nothing when size is 0) and returns the length that the
// whole text has, so a result >= size means the text was cut off.
int FormatText(char* buffer, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int FormatTextList(char* buffer, int size, const char* format, va_list arguments);
