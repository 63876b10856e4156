// The driver list and the entry-point loader. The list is built from a fixed candidate
// table in the system library folder (where the dynamic loader finds the system GL
// library). Loading resolves every name of the table or nothing: a driver missing a single
// name is unloaded again, so the table never holds a mixture. FX_GLIDE_NO_SPLASH is set while
// a listed driver is loaded and put back on unload; it is the process's own environment, and
// nothing outside the process is written.
#include "platform/GLDriver.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/OpenGL.h"
#include "platform/PlatformGL.h"
#include "platform/PlatformSdl.h"
#include "platform/Wgl.h"

// The addresses GL calls go through, indexed by GLENTRY. The families lie in the order GL, WGL,
// pixel format, GLU, and the loading loops rely on those bounds. At start-up everything is null
// except the four slots CStubsInstaller fills.
PROC g_aGLEntryPoints[GLENTRY_COUNT];

// The name at index n is the one whose address goes into g_aGLEntryPoints[n], so the order of
// these lists must stay that of the GLENTRY values.
const char* const g_aGLEntryNames[GLENTRY_COUNT] = {
#define GLENTRY_TEXT(name) #name,
    GL11_FUNCTIONS(GLENTRY_TEXT) WGL_FUNCTIONS(GLENTRY_TEXT) PIXELFORMAT_FUNCTIONS(GLENTRY_TEXT)
        GLU_FUNCTIONS(GLENTRY_TEXT)
#undef GLENTRY_TEXT
};

// Only the first g_nGLDrivers entries count; EnumerateGLDrivers rewrites them in place.
GLDRIVERENTRY g_aGLDrivers[GLDRIVER_MAX_DRIVERS];
int g_nGLDrivers = 0;

namespace {

std::string s_sResolveError; // main thread, start-up

// File names are relative to the system library folder. The flags are added to those found by
// inspection, and a non-empty description replaces the inspected one.
struct CGLCandidate {
    DWORD dwFlags;
    const char* pszDriver;
    const char* pszGLU;
    const char* pszDescription;
};

const CGLCandidate s_aCandidates[] = {
    {0x04, GLDRIVER_SYSTEM_LIBRARY, GLDRIVER_SYSTEM_GLU, "Default OpenGL Driver"},
};

constexpr const char* GLDRIVER_SPLASH_VARIABLE = "FX_GLIDE_NO_SPLASH";

// All that UnloadGLDriver needs to undo a load, also one that stopped halfway.
struct CGLLoader {
    // Index into g_aGLDrivers, or -1 when nothing is loaded or the load did not go through
    // SelectGLDriver.
    int nLoaded = -1;
    std::string sDriverPath;
    std::string sGLUPath;
    HMODULE hDriver = nullptr;
    HMODULE hGLU = nullptr;
    bool bSdlLoaded = false;
    bool bSplashSaved = false;
    bool bSplashWasSet = false;
    std::string sSplashValue;
};

CGLLoader s_loader;

std::string Lower(const std::string& s)
{
    std::string sLower(s);
    for (char& ch : sLower)
        ch = (char)std::tolower((unsigned char)ch);
    return sLower;
}

// "/usr/lib/libGL.so.1" gives "/usr/lib". A file directly under the root and a bare name both give
// an empty string.
std::string DirectoryOf(const std::string& sPath)
{
    size_t nSlash = sPath.find_last_of('/');
    return nSlash == std::string::npos ? std::string() : sPath.substr(0, nSlash);
}

// An absolute path without "." or ".." parts and doubled slashes; links are kept, so that a
// library named by its file name stays that name.
bool FullPathOf(const char* pszPath, std::string& sFull)
{
    if (pszPath == nullptr || *pszPath == '\0')
        return false;
    std::string sIn(pszPath);
    if (sIn[0] != '/') {
        char szCwd[4096];
        if (getcwd(szCwd, sizeof(szCwd)) == nullptr)
            return false;
        sIn = std::string(szCwd) + "/" + sIn;
    }
    std::string sOut;
    size_t nPos = 0;
    // Takes the path part by part: "/usr/./lib//x/../libGL.so.1" drops the "." and the empty part,
    // adds "x", removes it again at ".." and ends as "/usr/lib/libGL.so.1". A ".." at the root
    // stays at the root.
    while (nPos <= sIn.size()) {
        size_t nNext = sIn.find('/', nPos);
        if (nNext == std::string::npos)
            nNext = sIn.size();
        std::string sPart = sIn.substr(nPos, nNext - nPos);
        if (sPart == "..") {
            size_t nSlash = sOut.find_last_of('/');
            sOut = nSlash == std::string::npos ? std::string() : sOut.substr(0, nSlash);
        } else if (!sPart.empty() && sPart != ".") {
            sOut += "/" + sPart;
        }
        nPos = nNext + 1;
    }
    sFull = sOut.empty() ? "/" : sOut;
    // The path must fit a MAX_PATH buffer with its terminator. A longer one gives false although
    // sFull has been filled.
    return sFull.size() < (size_t)MAX_PATH;
}

bool ReadFileTime(const char* pszPath, GLFILEVERSION* pVersion)
{
    struct stat info;
    if (stat(pszPath, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Seconds since 1970 as 100 ns units since 1601.
    uint64_t nTime = ((uint64_t)info.st_mtim.tv_sec + 11644473600ULL) * 10000000ULL + info.st_mtim.tv_nsec / 100;
    // The time is stored as two halves. A file dated exactly 1970 has 116444736000000000 units:
    // high 0x019DB1DE, low 0xD53E8000.
    pVersion->dwTimeHigh = (DWORD)(nTime >> 32);
    pVersion->dwTimeLow = (DWORD)nTime;
    return true;
}

void CopyText(char* pszOut, size_t nSize, const std::string& s)
{
    // Cuts the text to fit and terminates it, given a size above 0.
    std::snprintf(pszOut, nSize, "%s", s.c_str());
}

// Keeps the variable's value from before the first load, then sets it.
void SetSplashVariable()
{
    // Saved once until it is restored; a second save would take our own "1" for the value from
    // outside.
    if (!s_loader.bSplashSaved) {
        const char* pszValue = std::getenv(GLDRIVER_SPLASH_VARIABLE);
        // An unset variable and an empty one must be told apart, because the first is removed
        // again on restore and the second set to empty.
        s_loader.bSplashWasSet = pszValue != nullptr;
        s_loader.sSplashValue = pszValue != nullptr ? pszValue : "";
        s_loader.bSplashSaved = true;
    }
    setenv(GLDRIVER_SPLASH_VARIABLE, "1", 1);
}

void RestoreSplashVariable()
{
    if (!s_loader.bSplashSaved)
        return;
    if (s_loader.bSplashWasSet)
        setenv(GLDRIVER_SPLASH_VARIABLE, s_loader.sSplashValue.c_str(), 1);
    else
        unsetenv(GLDRIVER_SPLASH_VARIABLE);
    // The next load then reads the environment afresh.
    s_loader.bSplashSaved = false;
}

bool SameDirectory(const std::string& sFirst, const std::string& sSecond)
{
    // Compares without regard to case, and as text: two paths to one folder through different
    // links count as different.
    return Lower(DirectoryOf(sFirst)) == Lower(DirectoryOf(sSecond));
}

// Before the first load these four slots load entry 0 of the list and then call the slot.
bool LoadFirstDriver()
{
    // Goes by the library handle, so a driver loaded by path through LoadGLEntryPoints counts too
    // and is not replaced by entry 0.
    if (s_loader.hDriver != nullptr)
        return true;
    if (g_nGLDrivers == 0)
        EnumerateGLDrivers();
    if (g_nGLDrivers == 0)
        return false;
    return SelectGLDriver(0) == 0;
}

template <typename F> F LoadedSlot(GLENTRY nEntry, F pfnStub)
{
    if (!LoadFirstDriver())
        return nullptr;
    // The slot is read again after loading, since it should now hold the driver's function. If it
    // still holds the stub, null is returned; otherwise the stub would call itself without end.
    F pfn = GLEntry<F>(nEntry);
    return pfn == pfnStub ? nullptr : pfn;
}

int StubChoosePixelFormat(HDC hDC, const PIXELFORMATDESCRIPTOR* pPfd)
{
    auto pfn = LoadedSlot(GLENTRY_ChoosePixelFormat, &StubChoosePixelFormat);
    // Without a driver the caller gets 0, the value with which this function reports failure; the
    // other stubs answer with their own failure values.
    return pfn != nullptr ? pfn(hDC, pPfd) : 0;
}

int StubDescribePixelFormat(HDC hDC, int nFormat, UINT nBytes, PIXELFORMATDESCRIPTOR* pPfd)
{
    auto pfn = LoadedSlot(GLENTRY_DescribePixelFormat, &StubDescribePixelFormat);
    return pfn != nullptr ? pfn(hDC, nFormat, nBytes, pPfd) : 0;
}

BOOL StubSetPixelFormat(HDC hDC, int nFormat, const PIXELFORMATDESCRIPTOR* pPfd)
{
    auto pfn = LoadedSlot(GLENTRY_SetPixelFormat, &StubSetPixelFormat);
    return pfn != nullptr ? pfn(hDC, nFormat, pPfd) : FALSE;
}

HGLRC StubGetCurrentContext()
{
    auto pfn = LoadedSlot(GLENTRY_wglGetCurrentContext, &StubGetCurrentContext);
    return pfn != nullptr ? pfn() : nullptr;
}

// Its constructor runs during static initialisation and so fills the slots before main. The stubs
// last until the first load: LoadGLEntryPoints begins with UnloadGLDriver, which clears every
// slot.
struct CStubsInstaller {
    CStubsInstaller()
    {
        g_aGLEntryPoints[GLENTRY_ChoosePixelFormat] = reinterpret_cast<PROC>(&StubChoosePixelFormat);
        g_aGLEntryPoints[GLENTRY_DescribePixelFormat] = reinterpret_cast<PROC>(&StubDescribePixelFormat);
        g_aGLEntryPoints[GLENTRY_SetPixelFormat] = reinterpret_cast<PROC>(&StubSetPixelFormat);
        g_aGLEntryPoints[GLENTRY_wglGetCurrentContext] = reinterpret_cast<PROC>(&StubGetCurrentContext);
    }
};
CStubsInstaller s_stubs;

} // namespace

LPCSTR GetGLSystemDirectory()
{
    static std::string s_sDirectory;
    static bool s_bLooked = false;
    if (!s_bLooked) {
        // Set before the attempt, so a failed search is remembered as an empty folder and not
        // repeated.
        s_bLooked = true;
        // Where the dynamic loader finds the system library is the folder of its family.
        void* pHandle = dlopen(GLDRIVER_SYSTEM_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
        if (pHandle != nullptr) {
            struct link_map* pMap = nullptr;
            // The link map gives the path under which the loader found the library. It belongs to
            // the open handle, so the folder is copied out before dlclose.
            if (dlinfo(pHandle, RTLD_DI_LINKMAP, &pMap) == 0 && pMap != nullptr && pMap->l_name != nullptr) {
                std::string sFull;
                if (FullPathOf(pMap->l_name, sFull))
                    s_sDirectory = DirectoryOf(sFull);
            }
            dlclose(pHandle);
        }
    }
    return s_sDirectory.c_str();
}

BOOL GetFileVersionText(LPCSTR pszFile, GLFILEVERSION* pVersion, LPSTR pszText, int nTextSize)
{
    // Version and text are cleared before anything can fail, so a FALSE return leaves them zero
    // and empty. The file times in the same record are not touched.
    if (pVersion != nullptr)
        pVersion->dwVersionMS = pVersion->dwVersionLS = 0;
    if (pszText != nullptr && nTextSize > 0)
        pszText[0] = '\0';
    if (pszFile == nullptr)
        return FALSE;
    char szReal[PATH_MAX];
    // The full version usually stands only in the name of the file at the end of the links. If
    // libGL.so.1 leads to libGL.so.1.7.0, the parts are 1, 7, 0, 0, which makes dwVersionMS
    // 0x00010007 and dwVersionLS 0.
    if (realpath(pszFile, szReal) == nullptr)
        return FALSE;
    const char* pszName = std::strrchr(szReal, '/');
    pszName = pszName != nullptr ? pszName + 1 : szReal;
    const char* pszSo = std::strstr(pszName, ".so.");
    if (pszSo == nullptr)
        return FALSE;
    DWORD aParts[4] = {0, 0, 0, 0};
    const char* p = pszSo + 4;
    int nParts = 0;
    while (nParts < 4 && std::isdigit((unsigned char)*p)) {
        DWORD nValue = 0;
        while (std::isdigit((unsigned char)*p)) {
            nValue = nValue * 10 + (DWORD)(*p - '0');
            // Each part has 16 bits in the result. Testing after every digit also keeps a long row
            // of digits from overflowing nValue.
            if (nValue > 0xFFFF)
                return FALSE;
            p++;
        }
        aParts[nParts++] = nValue;
        // Anything but a dot ends the version, so "1.2-rc" is read as 1.2; parts not given stay 0.
        if (*p != '.')
            break;
        p++;
    }
    if (nParts == 0)
        return FALSE;
    if (pVersion != nullptr) {
        pVersion->dwVersionMS = (aParts[0] << 16) | aParts[1];
        pVersion->dwVersionLS = (aParts[2] << 16) | aParts[3];
    }
    return TRUE;
}

int InspectGLDriver(LPCSTR pszDriver, LPCSTR pszGLU, GLDRIVERENTRY* pEntry)
{
    if (pszDriver == nullptr || *pszDriver == '\0' || pEntry == nullptr)
        return 4;
    std::memset(pEntry, 0, sizeof(*pEntry));
    // Serves as the test for existence too: a missing driver, or one that is not a regular file,
    // ends here with 4.
    if (!ReadFileTime(pszDriver, &pEntry->driver))
        return 4;
    // Stays set in the entry when this function returns; EnumerateGLDrivers takes it out.
    pEntry->dwFlags = GLDRIVER_INSPECTING;

    std::string sSystem = GetGLSystemDirectory();
    std::string sGLUFull;
    bool bGLU = false;
    // The time is read before the version because a helper library without a version is still
    // accepted, merely flagged, whereas a missing file is not.
    if (pszGLU != nullptr && *pszGLU != '\0' && ReadFileTime(pszGLU, &pEntry->glu)) {
        if (!GetFileVersionText(pszGLU, &pEntry->glu, nullptr, 0))
            pEntry->dwFlags |= GLDRIVER_GLU_NO_VERSION;
        bGLU = FullPathOf(pszGLU, sGLUFull) && !sSystem.empty();
    }
    if (bGLU)
        CopyText(pEntry->szGLUPath, sizeof(pEntry->szGLUPath), sGLUFull);
    else
        pEntry->dwFlags |= GLDRIVER_NO_GLU;

    // On success the description is left empty, since GetFileVersionText only clears the text;
    // "Unknown" marks a file name without a version.
    if (!GetFileVersionText(pszDriver, &pEntry->driver, pEntry->szDescription, sizeof(pEntry->szDescription))) {
        CopyText(pEntry->szDescription, sizeof(pEntry->szDescription), "Unknown");
        pEntry->dwFlags |= GLDRIVER_NO_VERSION;
    }

    std::string sFull;
    if (!FullPathOf(pszDriver, sFull) || sSystem.empty())
        return 4;
    CopyText(pEntry->szDriverPath, sizeof(pEntry->szDriverPath), sFull);
    if (Lower(DirectoryOf(sFull)) == Lower(sSystem))
        pEntry->dwFlags |= GLDRIVER_IN_SYSTEM_FOLDER;
    if (Lower(sFull) == Lower(sSystem + "/" + GLDRIVER_SYSTEM_LIBRARY))
        pEntry->dwFlags |= GLDRIVER_SYSTEM_OPENGL;
    // The pair must lie in one folder, or LoadGLEntryPoints would refuse it with 1. The helper is
    // therefore dropped here and the driver stays usable without it.
    if (pEntry->szGLUPath[0] != '\0' && !SameDirectory(sFull, pEntry->szGLUPath)) {
        pEntry->dwFlags |= GLDRIVER_NO_GLU;
        pEntry->szGLUPath[0] = '\0';
    }
    return 0;
}

int EnumerateGLDrivers()
{
    // Reset first, so that every early return leaves an empty list and no old entries.
    g_nGLDrivers = 0;
    std::string sSystem = GetGLSystemDirectory();
    if (sSystem.empty())
        return 0;
    for (const CGLCandidate& candidate : s_aCandidates) {
        if (g_nGLDrivers >= GLDRIVER_MAX_DRIVERS)
            break;
        std::string sDriver = sSystem + "/" + candidate.pszDriver;
        std::string sGLU = sSystem + "/" + candidate.pszGLU;
        if (sDriver.size() >= (size_t)MAX_PATH || sGLU.size() >= (size_t)MAX_PATH)
            continue;
        // The entry is filled in place but counts only when g_nGLDrivers goes up below. What a
        // rejected candidate leaves is overwritten by the next one.
        GLDRIVERENTRY& entry = g_aGLDrivers[g_nGLDrivers];
        if (InspectGLDriver(sDriver.c_str(), sGLU.c_str(), &entry) != 0)
            continue;
        entry.dwFlags = candidate.dwFlags | (entry.dwFlags & ~GLDRIVER_INSPECTING);
        if (*candidate.pszDescription != '\0')
            CopyText(entry.szDescription, sizeof(entry.szDescription), candidate.pszDescription);
        g_nGLDrivers++;
    }
    return g_nGLDrivers;
}

void UnloadGLDriver()
{
    // Each step tests its own part, so this also cleans up after a load that failed midway, and
    // calling it with nothing loaded does no harm. The libraries go in the reverse order of
    // loading.
    if (s_loader.hGLU != nullptr)
        FreeLibrary(s_loader.hGLU);
    if (s_loader.hDriver != nullptr)
        FreeLibrary(s_loader.hDriver);
    s_loader.hGLU = s_loader.hDriver = nullptr;
    if (s_loader.bSdlLoaded)
        PlatformUnloadGL();
    s_loader.bSdlLoaded = false;
    RestoreSplashVariable();
    // The addresses point into libraries that may now be unmapped, so none may stay in the table.
    for (PROC& pfn : g_aGLEntryPoints)
        pfn = nullptr;
    s_loader.sDriverPath.clear();
    s_loader.sGLUPath.clear();
    s_loader.nLoaded = -1;
}

int LoadGLEntryPoints(LPCSTR pszDriver, LPCSTR pszGLU)
{
    // The old driver goes before the new one is tried: after a failure none is loaded. Returns 0
    // on success, 1 when the paths, the driver or SDL's GL support fail, 2 when the GLU library or
    // a name is missing.
    UnloadGLDriver();
    // Has to come before LoadLibraryA, because a library's start-up code may read the environment
    // while it is being loaded.
    SetSplashVariable();
    bool bGLU = pszGLU != nullptr && *pszGLU != '\0';
    std::string sDriverFull;
    if (!FullPathOf(pszDriver, sDriverFull))
        return 1;
    if (bGLU) {
        std::string sGLUFull;
        // A driver and a GLU library from different folders are refused before either is loaded.
        if (!FullPathOf(pszGLU, sGLUFull) || !SameDirectory(sDriverFull, sGLUFull))
            return 1;
    }
    s_loader.hDriver = LoadLibraryA(pszDriver);
    if (s_loader.hDriver == nullptr)
        return 1;
    // The contexts come from SDL's GL support, which must share the library's dispatch.
    if (!PlatformLoadGL()) {
        UnloadGLDriver();
        return 1;
    }
    s_loader.bSdlLoaded = true;

    bool bMissing = false;
    // A missing name is noted and the loop goes on; the whole load is undone after the last
    // family.
    for (int n = GLENTRY_FIRST_GL; n < GLENTRY_FIRST_WGL; n++)
        bMissing |= (g_aGLEntryPoints[n] = GetProcAddress(s_loader.hDriver, g_aGLEntryNames[n])) == nullptr;
    // The system library's window-system half is the platform's context layer; any other
    // driver brings its own, the pixel-format functions under their wgl names.
    bool bSystem = Lower(sDriverFull) == Lower(std::string(GetGLSystemDirectory()) + "/" + GLDRIVER_SYSTEM_LIBRARY);
    for (int n = GLENTRY_FIRST_WGL; n < GLENTRY_FIRST_PIXELFORMAT; n++) {
        const char* pszName = g_aGLEntryNames[n];
        g_aGLEntryPoints[n] = bSystem ? GetContextProcAddress(pszName) : GetProcAddress(s_loader.hDriver, pszName);
        bMissing |= g_aGLEntryPoints[n] == nullptr;
    }
    for (int n = GLENTRY_FIRST_PIXELFORMAT; n < GLENTRY_FIRST_GLU; n++) {
        const char* pszName = g_aGLEntryNames[n];
        // "ChoosePixelFormat" is looked up in such a driver as "wglChoosePixelFormat".
        std::string sWglName = std::string("wgl") + pszName;
        g_aGLEntryPoints[n] =
            bSystem ? GetContextProcAddress(pszName) : GetProcAddress(s_loader.hDriver, sWglName.c_str());
        bMissing |= g_aGLEntryPoints[n] == nullptr;
    }
    s_loader.sDriverPath = pszDriver;

    // Without a GLU library its slots stay null from the unload above, and that does not count as
    // missing.
    if (bGLU) {
        s_loader.hGLU = LoadLibraryA(pszGLU);
        if (s_loader.hGLU == nullptr) {
            UnloadGLDriver();
            return 2;
        }
        for (int n = GLENTRY_FIRST_GLU; n < GLENTRY_COUNT; n++)
            bMissing |= (g_aGLEntryPoints[n] = GetProcAddress(s_loader.hGLU, g_aGLEntryNames[n])) == nullptr;
        s_loader.sGLUPath = pszGLU;
    }
    if (bMissing) {
        UnloadGLDriver();
        return 2;
    }
    return 0;
}

int SelectGLDriver(int nIndex)
{
    if (g_nGLDrivers == 0)
        EnumerateGLDrivers();
    if (nIndex < 0 || nIndex >= g_nGLDrivers)
        return 4;
    // A reference into g_aGLDrivers is enough, as loading does not change the list.
    const GLDRIVERENTRY& entry = g_aGLDrivers[nIndex];
    int nResult = LoadGLEntryPoints(entry.szDriverPath, entry.szGLUPath);
    // Must follow the load, which sets nLoaded back to -1 at its start.
    if (nResult == 0)
        s_loader.nLoaded = nIndex;
    return nResult;
}

int GetLoadedGLDriver()
{
    return s_loader.nLoaded;
}

LPCSTR GetLoadedGLDriverPath()
{
    // The pointer holds until the next load or unload changes the string; it is empty when nothing
    // is loaded.
    return s_loader.sDriverPath.c_str();
}

LPCSTR GetLoadedGLUPath()
{
    return s_loader.sGLUPath.c_str();
}

BOOL ResolveOpenGL32(HMODULE hModule)
{
    // Only these names are required here, unlike LoadGLEntryPoints, which needs every GL name. A
    // function called through the table after this way of loading has to be in one of the two
    // lists.
    static const GLENTRY s_aCalled[] = {
        GLENTRY_glBegin, GLENTRY_glBindTexture, GLENTRY_glBlendFunc, GLENTRY_glClear, GLENTRY_glClearColor,
        GLENTRY_glClearDepth, GLENTRY_glColor4f, GLENTRY_glCullFace, GLENTRY_glDeleteTextures, GLENTRY_glDisable,
        GLENTRY_glEnable, GLENTRY_glEnd, GLENTRY_glFlush, GLENTRY_glFrontFace, GLENTRY_glGenTextures,
        GLENTRY_glGetError, GLENTRY_glGetIntegerv, GLENTRY_glIsTexture, GLENTRY_glLineWidth, GLENTRY_glLoadIdentity,
        GLENTRY_glMatrixMode, GLENTRY_glOrtho, GLENTRY_glPixelStorei, GLENTRY_glPointSize, GLENTRY_glPolygonStipple,
        GLENTRY_glPushMatrix, GLENTRY_glReadBuffer, GLENTRY_glReadPixels, GLENTRY_glScissor, GLENTRY_glShadeModel,
        GLENTRY_glTexCoord2f, GLENTRY_glTexEnvf, GLENTRY_glTexImage2D, GLENTRY_glTexParameterf,
        GLENTRY_glTexSubImage2D, GLENTRY_glVertex3f, GLENTRY_glViewport,
    };
    static const GLENTRY s_aContext[] = {
        GLENTRY_wglCreateContext, GLENTRY_wglDeleteContext, GLENTRY_wglMakeCurrent, GLENTRY_wglGetCurrentDC,
        GLENTRY_ChoosePixelFormat, GLENTRY_SetPixelFormat, GLENTRY_SwapBuffers,
    };
    s_sResolveError.clear();
    if (hModule == nullptr) {
        s_sResolveError = "no GL library is loaded";
        return FALSE;
    }
    if (!PlatformLoadGL()) {
        s_sResolveError = PlatformGLError();
        return FALSE;
    }
    // Addresses are gathered here first and copied to the table only once both lists are complete,
    // so a missing name leaves g_aGLEntryPoints as it was.
    PROC aResolved[GLENTRY_COUNT] = {};
    for (GLENTRY n : s_aCalled) {
        if ((aResolved[n] = GetProcAddress(hModule, g_aGLEntryNames[n])) == nullptr) {
            // Names the first missing function; the rest are not looked at.
            s_sResolveError = std::string("the GL library lacks ") + g_aGLEntryNames[n];
            return FALSE;
        }
    }
    for (GLENTRY n : s_aContext) {
        if ((aResolved[n] = GetContextProcAddress(g_aGLEntryNames[n])) == nullptr) {
            s_sResolveError = std::string("the display's GL support lacks ") + g_aGLEntryNames[n];
            return FALSE;
        }
    }
    // Slots outside the two lists keep what they held. The loader's own record is not touched
    // either, so GetLoadedGLDriver does not report this module and UnloadGLDriver does not free
    // it.
    for (GLENTRY n : s_aCalled)
        g_aGLEntryPoints[n] = aResolved[n];
    for (GLENTRY n : s_aContext)
        g_aGLEntryPoints[n] = aResolved[n];
    return TRUE;
}

LPCSTR GetGLDriverError()
{
    // Set by ResolveOpenGL32 alone and empty after it succeeds; the pointer holds until its next
    // call.
    return s_sResolveError.c_str();
}
