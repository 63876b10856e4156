// The start-up checks: which systems are refused, and read-only bits cleared below the
// work folders without following links out of them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Paths.h"
#include "sarnic/app/SnStartup.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The record starts zeroed, so a case sets only what the check is to read. strncpy stops at the
// field's size and fills the rest with zero bytes, which keeps shorter pack texts terminated.
OSVERSIONINFOEXA Record(DWORD dwPlatform, DWORD dwMajor, DWORD dwMinor, const char* pszServicePack)
{
    OSVERSIONINFOEXA info{};
    info.dwOSVersionInfoSize = OSVERSIONINFOEXA_SIZE;
    info.dwPlatformId = dwPlatform;
    info.dwMajorVersion = dwMajor;
    info.dwMinorVersion = dwMinor;
    strncpy(info.szCSDVersion, pszServicePack, sizeof(info.szCSDVersion));
    return info;
}

// symlink_status looks at the path itself and never at a link's target, so the answer is about the
// very entry that is named.
bool OwnerMayWrite(const fs::path& path)
{
    return (fs::symlink_status(path).permissions() & fs::perms::owner_write) != fs::perms::none;
}

// Only the three write bits go. Read and execute bits stay, so a read-only folder can still be
// listed and entered.
void MakeReadOnly(const fs::path& path)
{
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

} // namespace

TEST(SnStartup, RefusesOldSystems)
{
    struct Case {
        const char* pszName;
        DWORD dwPlatform, dwMajor, dwMinor;
        const char* pszServicePack;
        BOOL bSupported;
    };
    // The pack text decides only for NT 4.0: there "Service Pack 4", an empty text and "Pack 6"
    // are refused, while 5 and "6a" pass. NT 4.1 passes with no pack at all, and NT 3.51 fails
    // even with "Service Pack 5". An unknown platform number is let through.
    const Case aCases[] = {
        {"NT 4.0 SP4", VER_PLATFORM_WIN32_NT, 4, 0, "Service Pack 4", FALSE},
        {"NT 4.0 SP5", VER_PLATFORM_WIN32_NT, 4, 0, "Service Pack 5", TRUE},
        {"NT 4.0 SP6a", VER_PLATFORM_WIN32_NT, 4, 0, "Service Pack 6a", TRUE},
        {"NT 4.0 without a pack", VER_PLATFORM_WIN32_NT, 4, 0, "", FALSE},
        {"NT 4.0 with another text", VER_PLATFORM_WIN32_NT, 4, 0, "Pack 6", FALSE},
        {"NT 4.1", VER_PLATFORM_WIN32_NT, 4, 1, "", TRUE},
        {"NT 5.0", VER_PLATFORM_WIN32_NT, 5, 0, "", TRUE},
        {"NT 3.51", VER_PLATFORM_WIN32_NT, 3, 51, "Service Pack 5", FALSE},
        {"Windows 95", VER_PLATFORM_WIN32_WINDOWS, 4, 0, "", TRUE},
        {"Windows 98", VER_PLATFORM_WIN32_WINDOWS, 4, 10, "", TRUE},
        {"Windows 95 family before 4", VER_PLATFORM_WIN32_WINDOWS, 3, 95, "", FALSE},
        {"Win32s", VER_PLATFORM_WIN32s, 4, 0, "", FALSE},
        {"unknown platform", 3, 1, 0, "", TRUE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(IsVersionRecordSupported(Record(c.dwPlatform, c.dwMajor, c.dwMinor, c.pszServicePack)),
                  c.bSupported);
    }

    // A pack text that fills its field without a terminator is read within the field.
    OSVERSIONINFOEXA info = Record(VER_PLATFORM_WIN32_NT, 4, 0, "Service Pack 5");
    // "Service Pack 5" is 14 characters long, so the fill begins on its terminator and runs to the
    // field's last byte. The text then reads "Service Pack 5aaa..." with no zero byte, and must
    // still count as pack 5.
    memset(info.szCSDVersion + 14, 'a', sizeof(info.szCSDVersion) - 14);
    EXPECT_TRUE(IsVersionRecordSupported(info));

    // Both start at -1, a value no version has, so the checks below also show that the call filled
    // them in.
    int nMajor = -1, nMinor = -1;
    EXPECT_TRUE(IsWindowsVersionSupported(&nMajor, &nMinor));
    EXPECT_EQ(nMajor, 10);
    EXPECT_EQ(nMinor, 0);
}

TEST(SnStartup, ClearsReadOnlyBitsBelowAFolder)
{
    CTempFolder folder;
    const fs::path save = folder.Path() / "save";
    const fs::path deep = save / "000-Quick" / "a" / "b";
    fs::create_directories(deep);
    std::ofstream(deep / "BALDUR.SAV") << "x";
    std::ofstream(save / "top.gam") << "x";
    const fs::path outside = folder.Path() / "outside";
    fs::create_directory(outside);
    std::ofstream(outside / "target.txt") << "x";
    std::ofstream(outside / "inner.txt") << "x";
    // Both links have to be made while the folders can still be written to, since a new entry
    // needs write permission on its folder. One link leads straight to a file, the other to a
    // folder that a careless walk would enter.
    fs::create_symlink(outside / "target.txt", save / "link-to-file");
    fs::create_directory_symlink(outside, deep / "link-to-folder");
    // As a copy from a disc leaves them: every file and folder read-only.
    MakeReadOnly(outside / "target.txt");
    // inner.txt can be reached from the work folder only through the folder link, target.txt also
    // through the file link, so the two files tell the two mistakes apart.
    MakeReadOnly(outside / "inner.txt");
    MakeReadOnly(deep / "BALDUR.SAV");
    MakeReadOnly(save / "top.gam");
    // Goes up from b through a and 000-Quick to save, and stops before the temporary folder
    // itself, which must stay writable because the link "temp" is made in it further down.
    for (fs::path p = deep; p != folder.Path(); p = p.parent_path())
        MakeReadOnly(p);

    ClearReadOnlyAttribute(save.c_str());

    for (const fs::path& p : {save, save / "000-Quick", deep, deep / "BALDUR.SAV", save / "top.gam"}) {
        SCOPED_TRACE(p.string());
        EXPECT_TRUE(OwnerMayWrite(p));
    }
    EXPECT_TRUE(fs::is_symlink(save / "link-to-file"));
    EXPECT_TRUE(fs::is_symlink(deep / "link-to-folder"));
    // Changing permissions through a link would change its target, so the targets are checked as
    // well as the links.
    EXPECT_FALSE(OwnerMayWrite(outside / "target.txt"));
    EXPECT_FALSE(OwnerMayWrite(outside / "inner.txt"));

    // A work folder that is itself a link is not walked either.
    fs::create_directory_symlink(outside, folder.Path() / "temp");
    // inner.txt is still read-only from the set-up above, so a walk through this link would show.
    ClearReadOnlyAttribute((folder.Path() / "temp").c_str());
    EXPECT_FALSE(OwnerMayWrite(outside / "inner.txt"));

    // A missing folder is skipped silently and not made.
    ClearReadOnlyAttribute((folder.Path() / "missing").c_str());
    EXPECT_FALSE(fs::exists(folder.Path() / "missing"));
}

TEST(SnStartup, ClearsOnlyTheWorkFolders)
{
    CTempFolder folder;
    // "other" gets the same read-only file as the two work folders and shows that its neighbours
    // are left alone. "TEMP" is made in capitals and must be found all the same.
    for (const char* pszFolder : {"save", "TEMP", "other"}) {
        fs::create_directory(folder.Path() / pszFolder);
        std::ofstream(folder.Path() / pszFolder / "file") << "x";
        MakeReadOnly(folder.Path() / pszFolder / "file");
    }
    char szOld[4096];
    // The current directory is noted before the program folder changes and is handed back right
    // after the call, ahead of the checks, so that later tests do not run against the temporary
    // folder.
    GetCurrentDirectoryA(sizeof(szOld), szOld);
    SetProgramFolder(folder.Path().c_str());
    ClearReadOnlyWorkDirs();
    SetProgramFolder(szOld);

    EXPECT_TRUE(OwnerMayWrite(folder.Path() / "save" / "file"));
    EXPECT_TRUE(OwnerMayWrite(folder.Path() / "TEMP" / "file"));
    EXPECT_FALSE(OwnerMayWrite(folder.Path() / "other" / "file"));
}
