// Log.h — the standard log stream: standard error, and once the program has found its game data
// the log file as well. Lines from several threads never interleave within one call; each call
// is flushed.
#pragma once
#include <functional>

#include "platform/WinTypes.h"

void LogWrite(LPCSTR pszText);
// printf formatting; the format is always ours: texts from data go in as "%s" arguments.
void LogPrintf(LPCSTR pszFormat, ...) __attribute__((format(printf, 1, 2)));
// A line of an error the user is shown: into the log and into the error file.
void LogError(LPCSTR pszText);

// The program asks for the files; suites that make application objects leave them off.
void LogWantFiles(BOOL bWanted);
// When they are wanted, opens the log file and the error file (game paths such as ".\Velkara2.log"), each written
// anew, and writes into them what was logged since the start: a start that never finds its
// game data leaves no file behind. FALSE when they are not wanted or
// either cannot be made (the log says why).
BOOL LogOpenFiles(LPCSTR pszLogFile, LPCSTR pszErrorFile);
// Closes both files; the log goes on to standard error only.
void LogCloseFiles();

// Runs body with standard error sent nowhere, and no log line written meanwhile by another
// thread: what a library prints while it opens a device stays out of the log's stream.
void LogRunQuietly(const std::function<void()>& body);
