/*
 * Decides whether the running Windows is recent enough and strips read-only attributes from the
 * work folders under the current directory. The version check fills a record from the system and
 * passes it to a test that looks at nothing but that record, so the rules can be tried on a
 * made-up one. The clean-up recurses through each folder's tree and passes silently over whatever
 * it cannot open. The text for an unsupported system is only built here; showing it is up to the
 * caller.
 */
#include "sarnic/app/SnStartup.h"

#include <cstdio>
#include <cstring>

#include "platform/Files.h"
#include "platform/Paths.h"

BOOL IsVersionRecordSupported(const OSVERSIONINFOEXA& info)
{
    switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
        return FALSE;
    case VER_PLATFORM_WIN32_WINDOWS:
        return info.dwMajorVersion >= 4 ? TRUE : FALSE;
    case VER_PLATFORM_WIN32_NT: {
        int nServicePack = 0;
        // The extra byte guarantees a terminator for sscanf even when the pack text fills its
        // whole array.
        char szPack[sizeof(info.szCSDVersion) + 1];
        memcpy(szPack, info.szCSDVersion, sizeof(info.szCSDVersion));
        szPack[sizeof(info.szCSDVersion)] = '\0';
        // "Service Pack 6" yields 6. An empty or differently worded text counts as 0, which
        // refuses NT 4.0 below.
        if (sscanf(szPack, "Service Pack %d", &nServicePack) != 1)
            nServicePack = 0;
        if (info.dwMajorVersion <= 3)
            return FALSE;
        if (info.dwMajorVersion == 4 && info.dwMinorVersion == 0 && nServicePack < 5)
            return FALSE;
        return TRUE;
    }
    default:
        return TRUE;
    }
}

BOOL IsWindowsVersionSupported(int* pnMajor, int* pnMinor)
{
    OSVERSIONINFOEXA info{};
    info.dwOSVersionInfoSize = OSVERSIONINFOEXA_SIZE;
    if (!GetVersionExA(&info)) {
        // Systems that do not know the extended record reject its size, so the query is repeated
        // with a cleared record and the plain size.
        info = OSVERSIONINFOEXA{};
        info.dwOSVersionInfoSize = OSVERSIONINFOA_SIZE;
        if (!GetVersionExA(&info))
            return FALSE;
    }
    if (pnMajor != nullptr)
        *pnMajor = (int)info.dwMajorVersion;
    if (pnMinor != nullptr)
        *pnMinor = (int)info.dwMinorVersion;
    return IsVersionRecordSupported(info);
}

void ClearReadOnlyWorkDirs()
{
    char szFolder[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(sizeof(szFolder), szFolder);
    // A result as large as the buffer or larger is the length needed, not a path, and 0 is a
    // failure.
    if (n == 0 || n >= sizeof(szFolder))
        return;
    static const LPCSTR s_aFolders[] = {"\\cache", "\\mpsave", "\\mptemp", "\\save", "\\temp", "\\tempsave"};
    for (LPCSTR pszFolder : s_aFolders)
        ClearReadOnlyAttribute(CString(szFolder) + pszFolder);
}

void ClearReadOnlyAttribute(const CString& sPath)
{
    DWORD dwAttributes = GetFileAttributesA(sPath);
    // A work folder that does not exist ends here.
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return;
    SetFileAttributesA(sPath, dwAttributes & ~FILE_ATTRIBUTE_READONLY);
    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA(sPath + "\\*.*", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        CString sName = data.cFileName;
        // These two entries would make the recursion revisit this folder or climb to its parent.
        // The continue still advances the search, as it jumps to the loop's condition.
        if (sName == "." || sName == "..")
            continue;
        CString sEntry = sPath + "\\" + sName;
        // A link is left alone: following it could change files outside the game's folders.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ClearReadOnlyAttribute(sEntry);
        SetFileAttributesA(sEntry, data.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
    } while (FindNextFileA(hFind, &data));
    FindClose(hFind);
}

CString GetUnsupportedSystemText()
{
    static const LPCSTR s_aSystems[] = {"Windows XP", "Windows 2000", "Windows NT 4 with Service Pack 5 or above",
                                        "Windows ME", "Windows 98",   "Windows 95"};
    CString sText = "Velkara Reach II requires one of these Microsoft Operating Systems to run:\r\n\r\n";
    for (LPCSTR pszSystem : s_aSystems)
        sText += CString("  \x95 ") + pszSystem + "\r\n";
    sText += "\r\nPress Enter to Exit";
    return sText;
}
