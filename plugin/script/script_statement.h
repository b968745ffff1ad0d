// Statements and control flow, carried out on the cheat text itself. There
// is no compiled form: a statement can be walked with execution off, only to
// find where it ends, which is how skipped branches and loop bodies are
// passed over.
#pragma once

#include <cstdint>

enum StatementResult {
  StmtOk,             // go on with the next statement
  StmtBreak,          // a break on its way out to the innermost loop
  StmtContinue,       // a continue on its way out to the innermost loop
  StmtBreakOuter,     // breakbreak: leave the innermost loop, then break the one around it
  StmtContinueOuter,  // breakcontinue: leave the innermost loop, then continue the one around it
  StmtError,          // an error was reported; stop
};

// Runs (or, with execute clear, walks) one statement at cursor and moves the
// cursor past it and the blanks behind it. Walking evaluates nothing and
// changes nothing but "static" declarations; it still reports syntax errors.
StatementResult ExecuteStatement(const char*& cursor, bool execute);
