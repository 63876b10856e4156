#include "platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {
std::mutex s_mutexLog;
}

void LogWrite(LPCSTR pszText)
{
    std::lock_guard<std::mutex> lock(s_mutexLog);
    fputs(pszText ? pszText : "", stderr);
    fflush(stderr);
}

void LogPrintf(LPCSTR pszFormat, ...)
{
    std::lock_guard<std::mutex> lock(s_mutexLog);
    va_list args;
    va_start(args, pszFormat);
    vfprintf(stderr, pszFormat, args);
    va_end(args);
    fflush(stderr);
}
