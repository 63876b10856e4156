/*
 * Sends each text to standard error and then to the log file, or to a memory buffer while that
 * file is not open. Error texts go to a second file or buffer as well. LogWantFiles(TRUE) has to
 * come before LogOpenFiles, which moves the buffers into the new files. One mutex guards the file
 * pointers, the buffers and the flag.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "platform/CString.h"
#include "platform/Paths.h"

namespace {

// Recursive: a body run quietly may log.
std::recursive_mutex s_mutexLog;
BOOL s_bFilesWanted = FALSE;
FILE* s_pLogFile = nullptr;
FILE* s_pErrorFile = nullptr;
// What was logged before the files opened, for them; a start without game data that runs on
// logging keeps only this much.
constexpr size_t LOG_EARLY_LIMIT = 1 << 20;
std::string s_sEarlyLog;
std::string s_sEarlyErrors;

void KeepEarly(std::string& sEarly, const char* pszText)
{
    // The text is cut at the limit: with 1048570 bytes held, a text of 20 bytes adds its first 6.
    if (sEarly.size() < LOG_EARLY_LIMIT)
        sEarly.append(pszText, std::min(std::char_traits<char>::length(pszText), LOG_EARLY_LIMIT - sEarly.size()));
}

// With the lock held.
void WriteLocked(const char* pszText)
{
    fputs(pszText, stderr);
    fflush(stderr);
    if (s_pLogFile != nullptr) {
        fputs(pszText, s_pLogFile);
        fflush(s_pLogFile);
    } else {
        KeepEarly(s_sEarlyLog, pszText);
    }
}

} // namespace

void LogWrite(LPCSTR pszText)
{
    std::lock_guard<std::recursive_mutex> lock(s_mutexLog);
    WriteLocked(pszText ? pszText : "");
}

void LogPrintf(LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    va_list copy;
    // Measuring uses up the list it is given, so it works on a copy and args stays fresh for the
    // second pass.
    va_copy(copy, args);
    int nLength = vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    std::string sText(nLength > 0 ? (size_t)nLength : 0, '\0');
    // The size counts the terminating null, which falls on the string's own: "abc" has length 3
    // and size 4.
    if (nLength > 0)
        vsnprintf(sText.data(), sText.size() + 1, pszFormat, args);
    va_end(args);
    std::lock_guard<std::recursive_mutex> lock(s_mutexLog);
    WriteLocked(sText.c_str());
}

void LogError(LPCSTR pszText)
{
    const char* pszLine = pszText ? pszText : "";
    std::lock_guard<std::recursive_mutex> lock(s_mutexLog);
    WriteLocked(pszLine);
    if (s_pErrorFile != nullptr) {
        fputs(pszLine, s_pErrorFile);
        fflush(s_pErrorFile);
    } else {
        KeepEarly(s_sEarlyErrors, pszLine);
    }
}

void LogWantFiles(BOOL bWanted)
{
    std::lock_guard<std::recursive_mutex> lock(s_mutexLog);
    s_bFilesWanted = bWanted;
}

BOOL LogOpenFiles(LPCSTR pszLogFile, LPCSTR pszErrorFile)
{
    {
        std::lock_guard<std::recursive_mutex> lock(s_mutexLog);
        if (!s_bFilesWanted)
            return FALSE;
    }
    // The paths are resolved without the lock, so other threads can log meanwhile; their lines
    // still reach the early buffers.
    CString sLog = GetNativePath(pszLogFile);
    CString sError = GetNativePath(pszErrorFile);
    std::unique_lock<std::recursive_mutex> lock(s_mutexLog);
    // A file already open is kept, so a second call does not empty it.
    if (s_pLogFile == nullptr)
        s_pLogFile = fopen(sLog.GetString(), "w");
    if (s_pErrorFile == nullptr)
        s_pErrorFile = fopen(sError.GetString(), "w");
    if (s_pLogFile != nullptr) {
        fputs(s_sEarlyLog.c_str(), s_pLogFile);
        fflush(s_pLogFile);
        // Emptied so that a later call cannot write the same lines twice.
        s_sEarlyLog.clear();
    }
    if (s_pErrorFile != nullptr) {
        fputs(s_sEarlyErrors.c_str(), s_pErrorFile);
        fflush(s_pErrorFile);
        s_sEarlyErrors.clear();
    }
    const BOOL bOpened = s_pLogFile != nullptr && s_pErrorFile != nullptr;
    lock.unlock();
    if (!bOpened)
        LogPrintf("The log file %s or the error file %s cannot be written: the log goes to standard error only\n",
                  sLog.GetString(), sError.GetString());
    return bOpened;
}

void LogCloseFiles()
{
    std::lock_guard<std::recursive_mutex> lock(s_mutexLog);
    if (s_pLogFile != nullptr)
        fclose(s_pLogFile);
    if (s_pErrorFile != nullptr)
        fclose(s_pErrorFile);
    // With null pointers, later texts collect in the early buffers again.
    s_pLogFile = nullptr;
    s_pErrorFile = nullptr;
}

void LogRunQuietly(const std::function<void()>& body)
{
    std::lock_guard<std::recursive_mutex> lock(s_mutexLog);
    // Text still buffered from before must leave now, or it would follow the descriptor to
    // /dev/null.
    fflush(stderr);
    int nSaved = dup(STDERR_FILENO);
    int nNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // When the redirection cannot be set up, body still runs, with standard error unchanged.
    if (nSaved < 0 || nNull < 0 || dup2(nNull, STDERR_FILENO) < 0) {
        if (nSaved >= 0)
            close(nSaved);
        if (nNull >= 0)
            close(nNull);
        body();
        return;
    }
    close(nNull);
    body();
    // What body left buffered has to drain into /dev/null before the descriptor is restored.
    fflush(stderr);
    dup2(nSaved, STDERR_FILENO);
    close(nSaved);
}
