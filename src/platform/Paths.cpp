#include "platform/Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::once_flag s_onceFolder;
std::mutex s_mutexFolder;
std::string s_sFolder;

void CaptureFolder()
{
    std::call_once(s_onceFolder, [] {
        char szBuffer[4096];
        if (getcwd(szBuffer, sizeof(szBuffer)) != nullptr)
            s_sFolder = szBuffer;
        else
            s_sFolder = ".";
        while (s_sFolder.size() > 1 && s_sFolder.back() == '/')
            s_sFolder.pop_back();
    });
}

std::string Folder()
{
    CaptureFolder();
    std::lock_guard<std::mutex> lock(s_mutexFolder);
    return s_sFolder;
}

char FoldUpper(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? (char)(ch - 0x20) : ch;
}

bool EqualNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (FoldUpper(*a) != FoldUpper(*b))
            return false;
    return *a == *b;
}

bool Exists(const std::string& sPath)
{
    struct stat st;
    return lstat(sPath.c_str(), &st) == 0;
}

// Finds a directory entry equal to sName without regard to case.
bool FindNoCase(const std::string& sDirectory, const std::string& sName, std::string& sFound)
{
    DIR* pDir = opendir(sDirectory.empty() ? "/" : sDirectory.c_str());
    if (pDir == nullptr)
        return false;
    bool bFound = false;
    while (dirent* pEntry = readdir(pDir)) {
        if (EqualNoCase(pEntry->d_name, sName.c_str())) {
            sFound = pEntry->d_name;
            bFound = true;
            break;
        }
    }
    closedir(pDir);
    return bFound;
}

bool MatchFrom(const char* p, const char* n)
{
    for (; *p; ++p) {
        if (*p == '*') {
            while (*p == '*')
                ++p;
            if (*p == '\0')
                return true;
            for (; *n; ++n)
                if (MatchFrom(p, n))
                    return true;
            return MatchFrom(p, n);
        }
        if (*n == '\0')
            return false;
        if (*p != '?' && FoldUpper(*p) != FoldUpper(*n))
            return false;
        ++n;
    }
    return *n == '\0';
}

} // namespace

void InitProgramFolder()
{
    CaptureFolder();
}

void SetProgramFolder(LPCSTR pszFolder)
{
    CaptureFolder();
    std::lock_guard<std::mutex> lock(s_mutexFolder);
    s_sFolder = pszFolder ? pszFolder : ".";
    while (s_sFolder.size() > 1 && s_sFolder.back() == '/')
        s_sFolder.pop_back();
}

DWORD GetCurrentDirectoryA(DWORD nSize, LPSTR pBuffer)
{
    std::string sFolder = Folder();
    DWORD nLength = (DWORD)sFolder.size();
    if (pBuffer == nullptr || nSize <= nLength)
        return nLength + 1;
    memcpy(pBuffer, sFolder.c_str(), nLength + 1);
    return nLength;
}

namespace {

// A game path taken apart: its names (without empty ones and "."), the folder they start
// from ("" for the root) and the whole path as spelled.
struct CSpelledPath {
    std::vector<std::string> aParts;
    std::string sBase;
    std::string sWhole;
    bool bTrailing = false;
};

CSpelledPath SpellPath(LPCSTR pszPath)
{
    CSpelledPath path;
    std::string sIn(pszPath ? pszPath : "");
    for (char& ch : sIn)
        if (ch == '\\')
            ch = '/';
    bool bAbsolute = !sIn.empty() && sIn[0] == '/';
    size_t nStart = 0;
    while (nStart <= sIn.size()) {
        size_t nEnd = sIn.find('/', nStart);
        if (nEnd == std::string::npos)
            nEnd = sIn.size();
        std::string sPart = sIn.substr(nStart, nEnd - nStart);
        if (!sPart.empty() && sPart != ".")
            path.aParts.push_back(sPart);
        nStart = nEnd + 1;
    }
    path.bTrailing = !sIn.empty() && sIn.back() == '/';
    path.sBase = bAbsolute ? std::string() : Folder();
    if (path.sBase == "/")
        path.sBase.clear();
    path.sWhole = path.sBase;
    for (const std::string& sPart : path.aParts)
        path.sWhole += "/" + sPart;
    if (path.sWhole.empty())
        path.sWhole = "/";
    return path;
}

} // namespace

CString GetSpelledPath(LPCSTR pszPath)
{
    return CString(SpellPath(pszPath).sWhole);
}

CString GetNativePath(LPCSTR pszPath)
{
    CSpelledPath path = SpellPath(pszPath);
    const std::vector<std::string>& aParts = path.aParts;
    const bool bTrailing = path.bTrailing;
    std::string sOut = path.sBase;
    std::string sWhole = path.sWhole;

    // The common case: the path exists as spelled. The next: a file about to be made in a
    // folder that exists as spelled, where only the last name may differ in case (every
    // folder on the way resolved, or the folder's own look-up would have failed).
    if (!Exists(sWhole)) {
        std::string sParent = sOut;
        for (size_t i = 0; i + 1 < aParts.size(); ++i)
            sParent += "/" + aParts[i];
        std::string sFound;
        if (!aParts.empty() && Exists(sParent.empty() ? "/" : sParent)) {
            if (aParts.back() != ".." && FindNoCase(sParent, aParts.back(), sFound))
                sWhole = sParent + "/" + sFound;
        } else {
            // Each name as spelled when it exists, else as found without regard to case;
            // from the first name found neither way on, the rest as spelled.
            bool bMissing = false;
            for (const std::string& sPart : aParts) {
                std::string sNext = sOut + "/" + sPart;
                if (!bMissing && !Exists(sNext)) {
                    if (sPart != ".." && FindNoCase(sOut, sPart, sFound))
                        sNext = sOut + "/" + sFound;
                    else
                        bMissing = true;
                }
                sOut = sNext;
            }
            sWhole = sOut.empty() ? "/" : sOut;
        }
    }
    if (bTrailing && sWhole.back() != '/')
        sWhole += '/';
    return CString(sWhole);
}

BOOL MatchFilePattern(LPCSTR pszPattern, LPCSTR pszName)
{
    if (pszPattern == nullptr || pszName == nullptr)
        return FALSE;
    if (strcmp(pszPattern, "*.*") == 0)
        return TRUE;
    return MatchFrom(pszPattern, pszName) ? TRUE : FALSE;
}
