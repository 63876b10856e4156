// Log.h — the standard log stream (standard error). Lines from several threads never
// interleave within one call; each call is flushed.
#pragma once
#include "platform/WinTypes.h"

void LogWrite(LPCSTR pszText);
// printf formatting; the format is always ours: texts from data go in as "%s" arguments.
void LogPrintf(LPCSTR pszFormat, ...) __attribute__((format(printf, 1, 2)));
