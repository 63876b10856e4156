// The OpenGL driver list and the entry-point loader, on the machine's own GL libraries.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/GLDriver.h"
#include "platform/OpenGL.h"
#include "support/TempFolder.h"

namespace {

// The tests compare the driver list, the inspection results and the loader with the GL files in
// the system folder, whose full paths SystemFile builds. Loading works on state shared by the
// whole process: the entry-point table, the index and paths of the loaded driver, and one
// environment variable. Tests that fill the table therefore unload again before they end. The
// version and inspection tests use empty files in a temporary folder instead, so only names and
// places matter there.
std::string SystemFile(LPCSTR pszName)
{
    return std::string(GetGLSystemDirectory()) + "/" + pszName;
}

// One filled slot is enough to fail, so this also catches a table left half filled after a refused
// load.
bool TableIsEmpty()
{
    for (PROC pfn : g_aGLEntryPoints)
        if (pfn != nullptr)
            return false;
    return true;
}

} // namespace

TEST(GLDriver, ListsTheSystemLibraryOnce)
{
    ASSERT_STRNE(GetGLSystemDirectory(), "");
    // The result is the number of entries, and they are stored in g_aGLDrivers from index 0.
    ASSERT_EQ(EnumerateGLDrivers(), 1);
    const GLDRIVERENTRY& entry = g_aGLDrivers[0];
    EXPECT_STREQ(entry.szDescription, "Default OpenGL Driver");
    // The system library in the system folder, both files versioned.
    EXPECT_EQ(entry.dwFlags, GLDRIVER_SYSTEM_OPENGL | GLDRIVER_IN_SYSTEM_FOLDER);
    EXPECT_EQ(std::string(entry.szDriverPath), SystemFile(GLDRIVER_SYSTEM_LIBRARY));
    EXPECT_EQ(std::string(entry.szGLUPath), SystemFile(GLDRIVER_SYSTEM_GLU));
    EXPECT_NE(entry.driver.dwVersionMS, 0u);
    EXPECT_NE(entry.driver.dwTimeHigh, 0u);
    // Listing twice gives the same single entry.
    EXPECT_EQ(EnumerateGLDrivers(), 1);
}

TEST(GLDriver, VersionComesFromTheRealFileName)
{
    CTempFolder folder;
    // The file stays empty, so the version can be taken from nothing but its name.
    std::string sReal = folder.Path().string() + "/libDemo.so.2.5.1";
    FILE* pFile = fopen(sReal.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    fclose(pFile);
    std::string sLink = folder.Path().string() + "/libDemo.so.2";
    // The link's own name ends in a bare 2. Only by following it to the real file can the 5 and
    // the 1 be found.
    ASSERT_EQ(symlink(sReal.c_str(), sLink.c_str()), 0);
    std::string sPlain = folder.Path().string() + "/demo.bin";
    pFile = fopen(sPlain.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    fclose(pFile);

    struct Case { const char* pszName; std::string sPath; BOOL bRead; DWORD dwMS; DWORD dwLS; };
    // Each half of a version word holds one number: 2.5.1 gives 2 and 5 in the first word,
    // 0x00020005, and 1 and 0 in the second, 0x00010000.
    const Case aCases[] = {
        {"real file", sReal, TRUE, 0x00020005, 0x00010000},
        {"link to it", sLink, TRUE, 0x00020005, 0x00010000},
        {"no .so number", sPlain, FALSE, 0, 0},
        {"missing file", folder.Path().string() + "/libNone.so.1", FALSE, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        GLFILEVERSION version{0, 0, 7, 7};
        // The old text is there to be cleared: an empty string must come back in all four cases,
        // whether a version was read or not.
        char szText[16] = "stale";
        EXPECT_EQ(GetFileVersionText(c.sPath.c_str(), &version, szText, sizeof(szText)), c.bRead);
        EXPECT_EQ(version.dwVersionMS, c.dwMS);
        EXPECT_EQ(version.dwVersionLS, c.dwLS);
        EXPECT_STREQ(szText, "");
    }
}

TEST(GLDriver, InspectionFlagsAMissingOrDistantGLU)
{
    CTempFolder folder;
    // This file exists, so when it is dropped below the cause is its folder and not its absence.
    std::string sGLU = folder.Path().string() + "/libGLU.so.1";
    FILE* pFile = fopen(sGLU.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    fclose(pFile);
    std::string sDriver = SystemFile(GLDRIVER_SYSTEM_LIBRARY);

    GLDRIVERENTRY entry;
    // A GLU in another folder is dropped: the entry is listed without one.
    ASSERT_EQ(InspectGLDriver(sDriver.c_str(), sGLU.c_str(), &entry), 0);
    // The inspection still returns 0: a driver without a usable GLU is listed with this flag and
    // an empty path.
    EXPECT_EQ(entry.dwFlags & GLDRIVER_NO_GLU, GLDRIVER_NO_GLU);
    EXPECT_STREQ(entry.szGLUPath, "");
    // No GLU file at all.
    ASSERT_EQ(InspectGLDriver(sDriver.c_str(), (folder.Path().string() + "/none.so").c_str(), &entry), 0);
    EXPECT_EQ(entry.dwFlags & GLDRIVER_NO_GLU, GLDRIVER_NO_GLU);
    // A driver file that does not exist, or none named, cannot be listed.
    EXPECT_EQ(InspectGLDriver((folder.Path().string() + "/libGL.so.1").c_str(), nullptr, &entry), 4);
    EXPECT_EQ(InspectGLDriver(nullptr, nullptr, &entry), 4);
    EXPECT_EQ(InspectGLDriver(sDriver.c_str(), nullptr, nullptr), 4);
}

TEST(GLDriver, LoadFillsEveryNameAndUnloadPutsBackTheVariable)
{
    struct Case { const char* pszName; const char* pszBefore; };
    // The variable is tried both absent and holding "0", because unloading has to restore either
    // state.
    const Case aCases[] = {{"variable unset", nullptr}, {"variable set", "0"}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        if (c.pszBefore != nullptr)
            setenv("FX_GLIDE_NO_SPLASH", c.pszBefore, 1);
        else
            unsetenv("FX_GLIDE_NO_SPLASH");
        ASSERT_EQ(SelectGLDriver(0), 0);
        EXPECT_EQ(GetLoadedGLDriver(), 0);
        // This path must fill every slot, including names such as glAccum that ResolveOpenGL32
        // leaves empty.
        for (int n = 0; n < GLENTRY_COUNT; n++)
            EXPECT_NE(g_aGLEntryPoints[n], nullptr) << g_aGLEntryNames[n];
        EXPECT_EQ(std::string(GetLoadedGLDriverPath()), SystemFile(GLDRIVER_SYSTEM_LIBRARY));
        EXPECT_EQ(std::string(GetLoadedGLUPath()), SystemFile(GLDRIVER_SYSTEM_GLU));
        ASSERT_NE(std::getenv("FX_GLIDE_NO_SPLASH"), nullptr);
        EXPECT_STREQ(std::getenv("FX_GLIDE_NO_SPLASH"), "1");

        UnloadGLDriver();
        EXPECT_TRUE(TableIsEmpty());
        EXPECT_EQ(GetLoadedGLDriver(), -1);
        EXPECT_STREQ(GetLoadedGLDriverPath(), "");
        // A variable that was absent must be absent again, not left behind as an empty string.
        if (c.pszBefore != nullptr)
            EXPECT_STREQ(std::getenv("FX_GLIDE_NO_SPLASH"), c.pszBefore);
        else
            EXPECT_EQ(std::getenv("FX_GLIDE_NO_SPLASH"), nullptr);
    }
    // The last case leaves "0" in the environment, so it is cleared for the tests that follow.
    unsetenv("FX_GLIDE_NO_SPLASH");
}

TEST(GLDriver, RefusedDriversLeaveTheTableEmpty)
{
    CTempFolder folder;
    std::string sSystem = SystemFile(GLDRIVER_SYSTEM_LIBRARY);
    std::string sGLU = SystemFile(GLDRIVER_SYSTEM_GLU);
    struct Case { const char* pszName; std::string sDriver; std::string sGLU; int nResult; };
    // The code separates the causes: 1 for a driver that does not load or a GLU outside the
    // driver's folder, 2 for missing names or a GLU in the right folder that does not load. In the
    // last case the driver itself is good, so whatever was filled from it must be emptied again.
    const Case aCases[] = {
        // zlib exports none of the GL names: a driver that lacks names is refused.
        {"driver without the GL names", "libz.so.1", "", 2},
        {"GLU in another folder", sSystem, folder.Path().string() + "/libGLU.so.1", 1},
        {"driver that does not load", folder.Path().string() + "/libGL.so.1", "", 1},
        {"GLU that does not load", sSystem, std::string(GetGLSystemDirectory()) + "/libNoSuchGLU.so.1", 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(LoadGLEntryPoints(c.sDriver.c_str(), c.sGLU.c_str()), c.nResult);
        EXPECT_TRUE(TableIsEmpty());
        EXPECT_EQ(GetLoadedGLDriver(), -1);
    }
    // With one driver listed, index 1 is just past the end. The value -1 means "none loaded" when
    // read back and is no valid choice either.
    EXPECT_EQ(SelectGLDriver(1), 4);
    EXPECT_EQ(SelectGLDriver(-1), 4);
    UnloadGLDriver();
}

TEST(GLDriver, DirectResolutionChecksEveryName)
{
    // The table must start empty, or a glAccum entry left from an earlier load would fail the
    // check below.
    UnloadGLDriver();
    HMODULE hGL = LoadLibraryA(GLDRIVER_SYSTEM_LIBRARY);
    ASSERT_NE(hGL, nullptr);
    ASSERT_TRUE(ResolveOpenGL32(hGL));
    EXPECT_NE(g_aGLEntryPoints[GLENTRY_glReadPixels], nullptr);
    EXPECT_NE(g_aGLEntryPoints[GLENTRY_wglCreateContext], nullptr);
    EXPECT_NE(g_aGLEntryPoints[GLENTRY_SwapBuffers], nullptr);
    // Names the engine does not call stay empty on this path.
    EXPECT_EQ(g_aGLEntryPoints[GLENTRY_glAccum], nullptr);
    // This empties the table before the library without GL names is tried, so that TableIsEmpty
    // speaks for that attempt alone.
    UnloadGLDriver();

    // A library without the GL names fills nothing.
    HMODULE hOther = LoadLibraryA("libz.so.1");
    ASSERT_NE(hOther, nullptr);
    EXPECT_FALSE(ResolveOpenGL32(hOther));
    EXPECT_TRUE(TableIsEmpty());
    EXPECT_FALSE(ResolveOpenGL32(nullptr));
    FreeLibrary(hOther);
    FreeLibrary(hGL);
    UnloadGLDriver();
}
