#include "platform/Profile.h"
#include "platform/ProfileTest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/Paths.h"

namespace {

std::mutex s_mutexWrite; // also guards s_setLogged
std::atomic<unsigned> s_nTempCounter{0};
// A game saves dozens of keys in a row: each refusal is logged once per file and reason.
std::set<std::string> s_setLogged;

struct CProfileText {
    std::vector<std::string> aLines; // without line ends
    bool bCrLf = true;
    bool bExists = false;
};

// The parsers look at views into the lines: a save applies some sixty writes, each of which
// walks the file's lines, and copies of every line cost more than the rest of the write.
std::string_view Trim(std::string_view s)
{
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r'))
        --b;
    return s.substr(a, b - a);
}

bool EqualNoCase(std::string_view a, LPCSTR b)
{
    size_t n = strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char ca = a[i], cb = b[i];
        if (ca >= 'a' && ca <= 'z')
            ca = (char)(ca - 0x20);
        if (cb >= 'a' && cb <= 'z')
            cb = (char)(cb - 0x20);
        if (ca != cb)
            return false;
    }
    return true;
}

std::string NativeFile(LPCSTR pszFile)
{
    return GetNativePath(pszFile).Str();
}

CProfileText ReadProfile(LPCSTR pszFile)
{
    CProfileText text;
    FILE* pFile = fopen(NativeFile(pszFile).c_str(), "rb");
    if (pFile == nullptr)
        return text;
    text.bExists = true;
    std::string sAll;
    char aBuffer[8192];
    size_t n;
    while ((n = fread(aBuffer, 1, sizeof(aBuffer), pFile)) > 0)
        sAll.append(aBuffer, n);
    fclose(pFile);
    text.bCrLf = sAll.find("\r\n") != std::string::npos || sAll.empty();
    size_t nStart = 0;
    while (nStart < sAll.size()) {
        size_t nEnd = sAll.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = sAll.size();
        std::string sLine = sAll.substr(nStart, nEnd - nStart);
        if (!sLine.empty() && sLine.back() == '\r')
            sLine.pop_back();
        text.aLines.push_back(sLine);
        nStart = nEnd + 1;
    }
    return text;
}

// The section name of a header line, or false when the line is no header.
bool SectionOf(std::string_view sLine, std::string_view& sName)
{
    std::string_view s = Trim(sLine);
    if (s.empty() || s[0] != '[')
        return false;
    size_t nClose = s.find(']');
    sName = Trim(s.substr(1, (nClose == std::string_view::npos ? s.size() : nClose) - 1));
    return true;
}

bool KeyOf(std::string_view sLine, std::string_view& sKey, std::string_view& sValue)
{
    std::string_view s = Trim(sLine);
    if (s.empty() || s[0] == ';' || s[0] == '[')
        return false;
    size_t nEqual = s.find('=');
    if (nEqual == std::string_view::npos)
        return false;
    sKey = Trim(s.substr(0, nEqual));
    sValue = Trim(s.substr(nEqual + 1));
    return true;
}

std::string_view Unquote(std::string_view s)
{
    if (s.size() >= 2 && (s[0] == '"' || s[0] == '\'') && s.back() == s[0])
        return s.substr(1, s.size() - 2);
    return s;
}

// [nBegin, nEnd): the lines of the first section of that name, header excluded; false when absent.
bool FindSection(const CProfileText& text, LPCSTR pszSection, size_t& nHeader, size_t& nEnd)
{
    std::string_view sName;
    for (size_t i = 0; i < text.aLines.size(); ++i) {
        if (SectionOf(text.aLines[i], sName) && EqualNoCase(sName, pszSection)) {
            nHeader = i;
            nEnd = i + 1;
            while (nEnd < text.aLines.size() && !SectionOf(text.aLines[nEnd], sName))
                ++nEnd;
            return true;
        }
    }
    return false;
}

DWORD CopyOut(std::string_view s, LPSTR pBuffer, DWORD nSize)
{
    if (pBuffer == nullptr || nSize == 0)
        return 0;
    DWORD n = (DWORD)s.size() < nSize - 1 ? (DWORD)s.size() : nSize - 1;
    memcpy(pBuffer, s.data(), n);
    pBuffer[n] = '\0';
    return n;
}

DWORD CopyList(const std::vector<std::string>& aItems, LPSTR pBuffer, DWORD nSize)
{
    if (pBuffer == nullptr || nSize == 0)
        return 0;
    if (nSize < 2) {
        pBuffer[0] = '\0';
        return 0;
    }
    DWORD nPos = 0;
    for (const std::string& s : aItems) {
        if (nPos + s.size() + 1 > nSize - 1) {
            // Cut lists end with the last whole item and a double terminator. Items that
            // already fill all but the last byte leave no room for any part of this one.
            DWORD nRoom = nPos + 2 <= nSize ? nSize - 2 - nPos : 0;
            memcpy(pBuffer + nPos, s.data(), nRoom);
            pBuffer[nSize - 2] = '\0';
            pBuffer[nSize - 1] = '\0';
            return nSize - 2;
        }
        memcpy(pBuffer + nPos, s.data(), s.size());
        nPos += (DWORD)s.size();
        pBuffer[nPos++] = '\0';
    }
    pBuffer[nPos] = '\0';
    return nPos;
}

void LogOnce(const std::string& sPath, const std::string& sText)
{
    if (s_setLogged.insert(sPath + "\n" + sText).second)
        LogPrintf("Settings file %s %s\n", sPath.c_str(), sText.c_str());
}

// Called under s_mutexWrite. A link is written through to its target; the new file takes
// the old one's mode (and owner, where allowed). A file without any write permission is
// the user's way of keeping the settings as they are: it is left alone.
bool WriteProfile(LPCSTR pszFile, const CProfileText& text)
{
    std::string sPath = NativeFile(pszFile);
    char szTarget[PATH_MAX];
    if (realpath(sPath.c_str(), szTarget) != nullptr)
        sPath = szTarget;
    struct stat st;
    bool bExists = stat(sPath.c_str(), &st) == 0;
    if (bExists && ((st.st_mode & 0222) == 0 || access(sPath.c_str(), W_OK) != 0)) {
        LogOnce(sPath, "is read-only: settings are not saved");
        return false;
    }
    // One length whatever the process id, so that the roads the fuzz stage sees through the
    // writers of the settings do not depend on the process a run happened to get.
    char szUnique[40];
    snprintf(szUnique, sizeof(szUnique), ".tmp%010ld-%u", (long)getpid(), s_nTempCounter++);
    std::string sTemp = sPath + szUnique;
    int fd = open(sTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        LogOnce(sPath, std::string("cannot be saved: ") + strerror(errno));
        return false;
    }
    if (bExists) {
        // Only the owner or root may keep the owner; otherwise the file becomes the saver's,
        // as a new one would.
        if (fchown(fd, st.st_uid, st.st_gid) != 0 || fchmod(fd, st.st_mode & 07777) != 0)
            fchmod(fd, st.st_mode & 0777);
    }
    std::string sAll;
    const char* pszEnd = text.bCrLf ? "\r\n" : "\n";
    for (const std::string& sLine : text.aLines) {
        sAll += sLine;
        sAll += pszEnd;
    }
    bool bOk = write(fd, sAll.data(), sAll.size()) == (ssize_t)sAll.size();
    int nError = bOk ? 0 : errno;
    if (close(fd) != 0 && bOk) {
        bOk = false;
        nError = errno;
    }
    if (bOk && rename(sTemp.c_str(), sPath.c_str()) != 0) {
        bOk = false;
        nError = errno;
    }
    if (!bOk) {
        unlink(sTemp.c_str());
        LogOnce(sPath, std::string("cannot be saved: ") + strerror(nError != 0 ? nError : EIO));
        return false;
    }
    return true;
}

} // namespace

namespace {

constexpr DWORD PROFILE_NUMBER_CHARACTERS = 64; // what a number's read takes of its value
// The number a value's text gives by GetPrivateProfileIntA's rules.
UINT ParseProfileNumber(const char* pszValue);

// The value of the section's key, unquoted, as a read finds it; false when missing.
bool FindProfileValue(const CProfileText& text, LPCSTR pszSection, LPCSTR pszKey, std::string_view& sFound)
{
    size_t nHeader, nEnd;
    if (pszKey == nullptr || !FindSection(text, pszSection, nHeader, nEnd))
        return false;
    std::string_view sKey, sValue;
    for (size_t i = nHeader + 1; i < nEnd; ++i)
        if (KeyOf(text.aLines[i], sKey, sValue) && EqualNoCase(sKey, pszKey)) {
            sFound = Unquote(sValue);
            return true;
        }
    return false;
}

} // namespace

DWORD GetPrivateProfileStringA(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszDefault, LPSTR pBuffer, DWORD nSize,
                               LPCSTR pszFile)
{
    CProfileText text = ReadProfile(pszFile);
    if (pszSection == nullptr) {
        std::vector<std::string> aNames;
        std::string_view sName;
        for (const std::string& sLine : text.aLines)
            if (SectionOf(sLine, sName))
                aNames.emplace_back(sName);
        return CopyList(aNames, pBuffer, nSize);
    }
    size_t nHeader, nEnd;
    bool bSection = FindSection(text, pszSection, nHeader, nEnd);
    if (pszKey == nullptr) {
        std::vector<std::string> aKeys;
        std::string_view sKey, sValue;
        if (bSection)
            for (size_t i = nHeader + 1; i < nEnd; ++i)
                if (KeyOf(text.aLines[i], sKey, sValue))
                    aKeys.emplace_back(sKey);
        return CopyList(aKeys, pBuffer, nSize);
    }
    if (bSection) {
        std::string_view sKey, sValue;
        for (size_t i = nHeader + 1; i < nEnd; ++i)
            if (KeyOf(text.aLines[i], sKey, sValue) && EqualNoCase(sKey, pszKey))
                return CopyOut(Unquote(sValue), pBuffer, nSize);
    }
    return CopyOut(Trim(pszDefault ? pszDefault : ""), pBuffer, nSize);
}

UINT GetPrivateProfileIntA(LPCSTR pszSection, LPCSTR pszKey, INT nDefault, LPCSTR pszFile)
{
    char szValue[PROFILE_NUMBER_CHARACTERS];
    static const char s_szMissing[] = "\x01missing";
    GetPrivateProfileStringA(pszSection, pszKey, s_szMissing, szValue, sizeof(szValue), pszFile);
    if (strcmp(szValue, s_szMissing) == 0)
        return (UINT)nDefault;
    return ParseProfileNumber(szValue);
}

namespace {

UINT ParseProfileNumber(const char* pszValue)
{
    const char* p = pszValue;
    bool bNegative = false;
    if (*p == '-' || *p == '+') {
        bNegative = *p == '-';
        ++p;
    }
    uint32_t nValue = 0;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        for (p += 2;; ++p) {
            int nDigit;
            if (*p >= '0' && *p <= '9')
                nDigit = *p - '0';
            else if (*p >= 'a' && *p <= 'f')
                nDigit = *p - 'a' + 10;
            else if (*p >= 'A' && *p <= 'F')
                nDigit = *p - 'A' + 10;
            else
                break;
            nValue = nValue * 16 + (uint32_t)nDigit;
        }
    } else {
        for (; *p >= '0' && *p <= '9'; ++p)
            nValue = nValue * 10 + (uint32_t)(*p - '0');
    }
    return bNegative ? (UINT)(0u - nValue) : (UINT)nValue;
}

} // namespace

DWORD GetPrivateProfileSectionA(LPCSTR pszSection, LPSTR pBuffer, DWORD nSize, LPCSTR pszFile)
{
    CProfileText text = ReadProfile(pszFile);
    std::vector<std::string> aLines;
    size_t nHeader, nEnd;
    if (pszSection != nullptr && FindSection(text, pszSection, nHeader, nEnd)) {
        std::string_view sKey, sValue;
        for (size_t i = nHeader + 1; i < nEnd; ++i)
            if (KeyOf(text.aLines[i], sKey, sValue))
                aLines.push_back(std::string(sKey) + "=" + std::string(sValue));
    }
    return CopyList(aLines, pBuffer, nSize);
}

namespace {

enum class EWriteResult {
    NOTHING,   // a deletion of what is not there
    SAME,      // a key whose line already reads as the write would make it
    CHANGED,
};

// The section a batch's last write found: a save's writes come a section at a time, and each
// would otherwise walk the file from its top. Kept only while no header line came or went.
struct CSectionMemo {
    std::string sName;
    size_t nHeader = 0, nEnd = 0;
    bool bValid = false;
};

bool FindSection(const CProfileText& text, LPCSTR pszSection, size_t& nHeader, size_t& nEnd, CSectionMemo& memo)
{
    if (memo.bValid && EqualNoCase(memo.sName, pszSection)) {
        nHeader = memo.nHeader;
        nEnd = memo.nEnd;
        return true;
    }
    memo.bValid = FindSection(text, pszSection, nHeader, nEnd);
    if (memo.bValid) {
        memo.sName = pszSection;
        memo.nHeader = nHeader;
        memo.nEnd = nEnd;
    }
    return memo.bValid;
}

// A line that a key's first character already tells apart from it, without parsing it.
bool CannotHoldKey(std::string_view sLine, LPCSTR pszKey)
{
    size_t n = 0;
    while (n < sLine.size() && (sLine[n] == ' ' || sLine[n] == '\t'))
        ++n;
    if (pszKey[0] == '\0' || n == sLine.size())
        return false;
    char ch = sLine[n], chKey = pszKey[0];
    if (ch >= 'a' && ch <= 'z')
        ch = (char)(ch - 0x20);
    if (chKey >= 'a' && chKey <= 'z')
        chKey = (char)(chKey - 0x20);
    return ch != chKey;
}

// One write of the Windows rules onto the text.
EWriteResult ApplyWrite(CProfileText& text, LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszValue, CSectionMemo& memo)
{
    size_t nHeader, nEnd;
    bool bSection = FindSection(text, pszSection, nHeader, nEnd, memo);
    if (pszKey == nullptr) {
        if (!bSection)
            return EWriteResult::NOTHING;
        text.aLines.erase(text.aLines.begin() + (long)nHeader, text.aLines.begin() + (long)nEnd);
        memo.bValid = false;
        return EWriteResult::CHANGED;
    }
    std::string sNewLine = std::string(pszKey) + "=" + (pszValue ? pszValue : "");
    // A key that reads as a header ("[x") makes one: every section after it moves.
    std::string_view sHeaderName;
    if (SectionOf(sNewLine, sHeaderName))
        memo.bValid = false;
    if (bSection) {
        std::string_view sKey, sValue;
        for (size_t i = nHeader + 1; i < nEnd; ++i) {
            if (!CannotHoldKey(text.aLines[i], pszKey) && KeyOf(text.aLines[i], sKey, sValue) &&
                EqualNoCase(sKey, pszKey)) {
                if (pszValue == nullptr) {
                    text.aLines.erase(text.aLines.begin() + (long)i);
                    --memo.nEnd;
                } else if (text.aLines[i] == sNewLine) {
                    return EWriteResult::SAME;
                } else {
                    text.aLines[i] = sNewLine;
                }
                return EWriteResult::CHANGED;
            }
        }
        if (pszValue == nullptr)
            return EWriteResult::NOTHING;
        // New keys go after the section's last non-blank line, before any blank separator.
        size_t nInsert = nEnd;
        while (nInsert > nHeader + 1 && Trim(text.aLines[nInsert - 1]).empty())
            --nInsert;
        text.aLines.insert(text.aLines.begin() + (long)nInsert, sNewLine);
        ++memo.nEnd;
    } else {
        if (pszValue == nullptr)
            return EWriteResult::NOTHING;
        text.aLines.push_back(std::string("[") + pszSection + "]");
        text.aLines.push_back(sNewLine);
        memo.bValid = false;
    }
    return EWriteResult::CHANGED;
}

std::atomic<int> s_nFailWrites{0};

} // namespace

BOOL WritePrivateProfileStringA(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszFile)
{
    const PROFILEWRITE write = {pszSection, pszKey, pszValue};
    return WritePrivateProfileBatchA(pszFile, &write, 1);
}

BOOL WritePrivateProfileBatchA(LPCSTR pszFile, const PROFILEWRITE* pWrites, int nWrites)
{
    if (pszFile == nullptr || nWrites < 0 || (nWrites > 0 && pWrites == nullptr))
        return FALSE;
    for (int i = 0; i < nWrites; ++i)
        if (pWrites[i].pszSection == nullptr)
            return FALSE;
    std::lock_guard<std::mutex> lock(s_mutexWrite);
    CProfileText text = ReadProfile(pszFile);
    bool bWritten = false, bChanged = false;
    CSectionMemo memo;
    for (int i = 0; i < nWrites; ++i) {
        // A number kept as the file holds it is read from the text the batch has already read.
        LPCSTR pszValue = pWrites[i].pszValue;
        char szKept[16];
        std::string_view sFound;
        if (pWrites[i].bKeepInRange && FindProfileValue(text, pWrites[i].pszSection, pWrites[i].pszKey, sFound)) {
            char szFound[PROFILE_NUMBER_CHARACTERS];
            CopyOut(sFound, szFound, sizeof(szFound));
            const UINT nFound = ParseProfileNumber(szFound);
            if (nFound >= pWrites[i].nKeepLow && nFound <= pWrites[i].nKeepHigh) {
                snprintf(szKept, sizeof(szKept), "%d", (int)nFound);
                pszValue = szKept;
            }
        }
        const EWriteResult result = ApplyWrite(text, pWrites[i].pszSection, pWrites[i].pszKey, pszValue, memo);
        bWritten |= result != EWriteResult::NOTHING;
        bChanged |= result == EWriteResult::CHANGED;
    }
    if (!bWritten)
        return TRUE;
    if (s_nFailWrites > 0) {
        --s_nFailWrites;
        LogOnce(NativeFile(pszFile), "cannot be saved: write failure injected");
        return FALSE;
    }
    // A save of values the file already holds (a game saved again with the same options)
    // leaves the file, its time and its link alone.
    if (!bChanged)
        return TRUE;
    return WriteProfile(pszFile, text) ? TRUE : FALSE;
}

void ProfileInjectWriteFailures(int nCount)
{
    s_nFailWrites = nCount;
}
