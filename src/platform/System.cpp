/*
 * Answers Windows-style system calls on Linux through SDL, libsodium and the kernel's own calls.
 * The version block, the string table and the table of memory blocks each sit behind a mutex of
 * their own, while the code page and the test depth are single atomics. Registered texts are
 * copied in, so lookups never touch the caller's arrays again. Memory from VirtualAlloc has to
 * come back through VirtualFree, which finds the length to unmap in the shared block table. Screen
 * queries open the video system on demand and fall back to fixed values when that fails.
 */
#include "platform/System.h"

#include <SDL.h>
#include <sodium.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/PlatformSdl.h"
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature. The Clang test is
// nested because a compiler without __has_feature could not parse the call.
#define SYSTEM_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SYSTEM_LEAK_CHECKED 1
#endif
#endif
#ifdef SYSTEM_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

std::mutex s_mutexVersion;
std::vector<std::pair<std::string, std::string>> s_aVersionBlock;
// Tells a registered block with no entries from no block at all; guarded by s_mutexVersion like
// the entries.
bool s_bVersionBlock = false;
std::atomic<UINT> s_nCodePage{1252};

// Folds only ASCII a to z, so the result does not depend on the locale: 'a' (0x61) less 0x20 is
// 'A' (0x41).
bool EqualNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        char ca = (*a >= 'a' && *a <= 'z') ? (char)(*a - 0x20) : *a;
        char cb = (*b >= 'a' && *b <= 'z') ? (char)(*b - 0x20) : *b;
        if (ca != cb)
            return false;
    }
    // The loop stops at the first terminator, so this is true only when both texts end together:
    // "abc" against "abcd" compares the terminator with 'd' and fails.
    return *a == *b;
}

} // namespace

BOOL GetVersionExA(OSVERSIONINFOEXA* pInfo)
{
    if (pInfo == nullptr ||
        (pInfo->dwOSVersionInfoSize != OSVERSIONINFOA_SIZE && pInfo->dwOSVersionInfoSize != OSVERSIONINFOEXA_SIZE))
        return FALSE;
    // The caller's size is saved because the memset below wipes it along with the rest of the
    // record.
    DWORD dwSize = pInfo->dwOSVersionInfoSize;
    memset(pInfo, 0, sizeof(*pInfo));
    pInfo->dwOSVersionInfoSize = dwSize;
    pInfo->dwMajorVersion = 10;
    pInfo->dwMinorVersion = 0;
    pInfo->dwBuildNumber = 0;
    pInfo->dwPlatformId = VER_PLATFORM_WIN32_NT;
    return TRUE;
}

int GetSystemMetrics(int nIndex)
{
    switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN: {
        // These bounds stay in place when the video system cannot start, so a caller gets 800 by
        // 600 rather than 0.
        SDL_Rect rBounds{0, 0, 800, 600};
        if (PlatformInitVideo())
            SDL_GetDisplayBounds(0, &rBounds);
        return (nIndex == SM_CXSCREEN || nIndex == SM_CXFULLSCREEN) ? rBounds.w : rBounds.h;
    }
    case SM_SWAPBUTTON:
        return 0;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    default:
        return 0;
    }
}

BOOL SystemParametersInfoA(UINT uiAction, UINT uiParam, void* pvParam, UINT /*fWinIni*/)
{
    switch (uiAction) {
    case SPI_GETKEYBOARDSPEED:
    case SPI_GETKEYBOARDDELAY:
    case SPI_GETWHEELSCROLLLINES:
        if (pvParam == nullptr)
            return FALSE;
        // The desktop's own settings are not reachable through SDL; these are the usual defaults.
        *(UINT*)pvParam = uiAction == SPI_GETKEYBOARDSPEED ? 31 : (uiAction == SPI_GETKEYBOARDDELAY ? 1 : 3);
        return TRUE;
    case SPI_GETSCREENSAVEACTIVE:
        // Unlike the screen sizes, the screen saver calls do not start the video system
        // themselves; before something else has opened it they answer FALSE.
        if (pvParam == nullptr || !SDL_WasInit(SDL_INIT_VIDEO))
            return FALSE;
        *(BOOL*)pvParam = SDL_IsScreenSaverEnabled() ? TRUE : FALSE;
        return TRUE;
    case SPI_SETSCREENSAVEACTIVE:
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            return FALSE;
        if (uiParam)
            SDL_EnableScreenSaver();
        else
            SDL_DisableScreenSaver();
        return TRUE;
    default:
        return FALSE;
    }
}

uint64_t GetTotalPhysicalMemory()
{
    long nPages = sysconf(_SC_PHYS_PAGES);
    long nPageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a value it cannot tell, which becomes 0 here. Both factors are widened
    // before multiplying: 4194304 pages of 4096 bytes give 17179869184, too much for 32 bits.
    return (nPages > 0 && nPageSize > 0) ? (uint64_t)nPages * (uint64_t)nPageSize : 0;
}

namespace {

constexpr size_t SYSTEM_LARGE_PAGE = 2u * 1024 * 1024;

// Every block handed out, with the mapping that holds it: a release takes the whole mapping.
std::mutex s_mutexBlocks;
// Keyed by the exact address VirtualAlloc returned; the value is the length still mapped from
// there, after any trimming.
std::map<void*, size_t> s_mapBlocks;

// The leak checker looks for pointers in the heap, stacks and globals, not in mappings of our
// own: a block's pointers (the key table's resources) count as held only once it is told.
void WatchBlock(void* pBlock, size_t nBlock, bool bWatch)
{
#ifdef SYSTEM_LEAK_CHECKED
    if (bWatch)
        __lsan_register_root_region(pBlock, nBlock);
    else
        __lsan_unregister_root_region(pBlock, nBlock);
#else
    (void)pBlock;
    (void)nBlock;
    (void)bWatch;
#endif
}

} // namespace

void* VirtualAlloc(void* pAddress, size_t nSize, DWORD flAllocationType, DWORD flProtect)
{
    if (pAddress != nullptr || nSize == 0 || flProtect != PAGE_READWRITE ||
        (flAllocationType & (MEM_COMMIT | MEM_RESERVE)) == 0)
        return nullptr;
    const bool bLarge = (flAllocationType & MEM_LARGE_PAGES) != 0 && nSize >= SYSTEM_LARGE_PAGE;
    // Large pages need a block of whole large pages on a large-page boundary: one large page
    // more is mapped and the ends cut.
    const size_t nWhole = (nSize + SYSTEM_LARGE_PAGE - 1) & ~(SYSTEM_LARGE_PAGE - 1);
    // Rounding up wraps for a size within 2 MB of the largest size_t and leaves a smaller number;
    // such a request is refused, with or without large pages.
    if (nWhole < nSize)
        return nullptr;
    const size_t nMapped = bLarge ? nWhole + SYSTEM_LARGE_PAGE : nSize;
    // Anonymous pages arrive filled with zeros, which is where the promise of zeroed memory comes
    // from.
    void* pMapped = mmap(nullptr, nMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pMapped == MAP_FAILED)
        return nullptr;
    BYTE* pBlock = (BYTE*)pMapped;
    size_t nBlock = nMapped;
    if (bLarge) {
        // Rounds up to the next 2 MB boundary. For 3 MB asked, nWhole is 4 MB and 6 MB are mapped;
        // if the mapping starts 1 MB past a boundary, 1 MB is cut at the head, 4 MB kept and 1 MB
        // cut at the tail.
        pBlock = (BYTE*)(((uintptr_t)pMapped + SYSTEM_LARGE_PAGE - 1) & ~(uintptr_t)(SYSTEM_LARGE_PAGE - 1));
        const size_t nHead = (size_t)(pBlock - (BYTE*)pMapped);
        if (nHead > 0)
            munmap(pMapped, nHead);
        nBlock = nWhole;
        if (nMapped - nHead > nBlock)
            munmap(pBlock + nBlock, nMapped - nHead - nBlock);
        // Advice only: where the system has no large pages, small ones serve.
        madvise(pBlock, nBlock, MADV_HUGEPAGE);
    }
    std::lock_guard<std::mutex> lock(s_mutexBlocks);
    // VirtualFree gets no length from its caller, so the length left after the cuts must be kept
    // here.
    s_mapBlocks[pBlock] = nBlock;
    WatchBlock(pBlock, nBlock, true);
    return pBlock;
}

BOOL VirtualFree(void* pAddress, size_t nSize, DWORD dwFreeType)
{
    if (pAddress == nullptr)
        return TRUE;
    if (nSize != 0 || dwFreeType != MEM_RELEASE)
        return FALSE;
    size_t nBlock = 0;
    {
        std::lock_guard<std::mutex> lock(s_mutexBlocks);
        // Only the start of a live block matches: an address inside a block, or one already
        // released, gives FALSE.
        auto it = s_mapBlocks.find(pAddress);
        if (it == s_mapBlocks.end())
            return FALSE;
        nBlock = it->second;
        // The entry goes before the memory does. Once unmapped, the address can be handed to
        // another thread's VirtualAlloc, and erasing afterwards could remove that new block's
        // entry.
        s_mapBlocks.erase(it);
        WatchBlock(pAddress, nBlock, false);
    }
    return munmap(pAddress, nBlock) == 0 ? TRUE : FALSE;
}

namespace {

std::atomic<int> s_nScreenBitsOverride{0};

} // namespace

int GetScreenBitsPerPixel()
{
    // A depth set by the test hook wins over the display; 0 means none is set.
    if (int nBits = s_nScreenBitsOverride.load())
        return nBits;
    SDL_DisplayMode mode;
    if (!PlatformInitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 32;
    int nBytes = SDL_BYTESPERPIXEL(mode.format);
    // A format may use 24 colour bits in a 4-byte pixel, and that counts as 32. A 16-bit format
    // falls through and gives 16, an unknown one has 0 bits and gives 32.
    if (nBytes == 4)
        return 32;
    int nBits = SDL_BITSPERPIXEL(mode.format);
    return nBits == 0 ? 32 : nBits;
}

void SetScreenBitsPerPixel(int nBits)
{
    // Stored before the message is posted, so that whoever reacts to it by asking for the depth
    // reads the new one.
    s_nScreenBitsOverride = nBits;
    PlatformPostDisplayChange();
}

DWORD GetEnvironmentVariableA(LPCSTR pszName, LPSTR pBuffer, DWORD nSize)
{
    const char* pszValue = pszName ? getenv(pszName) : nullptr;
    if (pszValue == nullptr)
        return 0;
    DWORD nLength = (DWORD)strlen(pszValue);
    // The terminator needs room too: for "abc", a buffer of 3 gets nothing and the answer is 4,
    // while a buffer of 4 is filled and the answer is 3.
    if (pBuffer == nullptr || nSize <= nLength)
        return nLength + 1;
    memcpy(pBuffer, pszValue, nLength + 1);
    return nLength;
}

DWORD GetCurrentThreadId()
{
    // The kernel's thread number, not the pthread handle: SetThreadPriority passes it to
    // getpriority and setpriority, which need this one.
    return (DWORD)syscall(SYS_gettid);
}

// Replaces the whole block. Names must not be null, a null value is kept as an empty text, and
// null pEntries with a count of 0 leaves the program without a block.
void SetModuleVersionBlock(const VERSIONBLOCKENTRY* pEntries, int nEntries)
{
    std::lock_guard<std::mutex> lock(s_mutexVersion);
    s_aVersionBlock.clear();
    for (int i = 0; i < nEntries; ++i)
        s_aVersionBlock.emplace_back(pEntries[i].pszName, pEntries[i].pszValue ? pEntries[i].pszValue : "");
    s_bVersionBlock = pEntries != nullptr;
}

DWORD GetFileVersionInfoSizeA()
{
    std::lock_guard<std::mutex> lock(s_mutexVersion);
    if (!s_bVersionBlock)
        return 0;
    // Starts at 1 so that a registered but empty block still differs from none. A name of 4
    // characters with a value of 3 makes 1 + 4 + 3 + 2 = 10.
    DWORD nSize = 1;
    for (const auto& entry : s_aVersionBlock)
        nSize += (DWORD)(entry.first.size() + entry.second.size() + 2);
    return nSize;
}

BOOL VerQueryValueA(LPCSTR pszSubBlock, CString& sValue)
{
    std::lock_guard<std::mutex> lock(s_mutexVersion);
    for (const auto& entry : s_aVersionBlock) {
        if (EqualNoCase(entry.first.c_str(), pszSubBlock)) {
            sValue = entry.second.c_str();
            return TRUE;
        }
    }
    return FALSE;
}

void SetActiveCodePage(UINT nCodePage)
{
    // Relaxed order is enough because the number stands alone and no other data is published with
    // it.
    s_nCodePage.store(nCodePage, std::memory_order_relaxed);
}

UINT GetACP()
{
    return s_nCodePage.load(std::memory_order_relaxed);
}

BOOL IsDBCSLeadByte(BYTE ch)
{
    switch (GetACP()) {
    case 932: // Shift-JIS
        // The gap from 0xA0 to 0xDF holds single-byte characters in Shift-JIS: 0xB1 is no lead
        // byte here but is one in the three code pages below.
        return ((ch >= 0x81 && ch <= 0x9F) || (ch >= 0xE0 && ch <= 0xFC)) ? TRUE : FALSE;
    case 936: // GBK
    case 949: // Unified Hangul
    case 950: // Big5
        return (ch >= 0x81 && ch <= 0xFE) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

namespace {
std::mutex s_mutexStrings;
std::vector<std::pair<UINT, std::string>> s_aStrings;
} // namespace

void SetModuleStringTable(const STRINGTABLEENTRY* pEntries, int nEntries)
{
    std::lock_guard<std::mutex> lock(s_mutexStrings);
    s_aStrings.clear();
    for (int i = 0; i < nEntries; ++i)
        s_aStrings.emplace_back(pEntries[i].nId, pEntries[i].pszText ? pEntries[i].pszText : "");
}

int LoadStringA(HINSTANCE /*hInstance*/, UINT nId, LPSTR pBuffer, int nSize)
{
    if (pBuffer == nullptr || nSize <= 0)
        return 0;
    std::lock_guard<std::mutex> lock(s_mutexStrings);
    pBuffer[0] = '\0';
    for (const auto& entry : s_aStrings) {
        if (entry.first == nId) {
            // One byte is kept for the terminator: "Hello" into a buffer of 4 becomes "Hel" and
            // returns 3. When a number is registered twice, the first entry wins.
            int n = (int)entry.second.size() < nSize - 1 ? (int)entry.second.size() : nSize - 1;
            memcpy(pBuffer, entry.second.data(), (size_t)n);
            pBuffer[n] = '\0';
            return n;
        }
    }
    return 0;
}

BOOL SetProcessAffinityMask(uint64_t nMask)
{
    // The processors are those the process may run on now, in their order: a machine that gave
    // it processors 6 and 7 makes 6 its first, where the machine's own processor 0 would be
    // refused or would put every copy of the program on one processor it was not given.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return FALSE;
    cpu_set_t set;
    CPU_ZERO(&set);
    int nOrdinal = 0;
    // The limit of 64 keeps the shift below within the width of the mask.
    for (int i = 0; i < CPU_SETSIZE && nOrdinal < 64; ++i) {
        if (!CPU_ISSET(i, &allowed))
            continue;
        if (nMask & (1ull << nOrdinal))
            CPU_SET(i, &set);
        // Counts permitted processors only: with 6 and 7 permitted, mask 2 skips ordinal 0
        // (processor 6) and selects processor 7.
        ++nOrdinal;
    }
    if (CPU_COUNT(&set) == 0)
        return FALSE;
    // Each thread has its own mask here: every thread of the process takes the new one, those
    // started before the call too, and the threads started later inherit it.
    BOOL bAll = TRUE;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
        const pid_t nThread = (pid_t)std::atoi(entry.path().filename().c_str());
        // One refusal makes the result FALSE, but the loop goes on and threads already changed
        // keep the new mask.
        if (nThread > 0 && sched_setaffinity(nThread, sizeof(set), &set) != 0)
            bAll = FALSE;
    }
    // When the thread list cannot be opened, only the calling thread takes the mask; 0 stands for
    // it.
    if (error)
        return sched_setaffinity(0, sizeof(set), &set) == 0 ? TRUE : FALSE;
    return bAll;
}

UINT WinExec(LPCSTR pszProgram, UINT /*nCmdShow*/)
{
    if (pszProgram == nullptr || *pszProgram == '\0')
        return 2; // ERROR_FILE_NOT_FOUND
    // The argument list must end with a null pointer, and its type wants non-const text, hence the
    // cast.
    char* apszArgs[] = {const_cast<char*>(pszProgram), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, pszProgram, nullptr, nullptr, apszArgs, environ) != 0)
        return 2;
    // Nobody waits for the program; collect it whenever it ends, so it leaves no zombie behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return 33;
}

void SecureZeroMemory(void* pData, size_t nSize)
{
    // A plain memset on a buffer that is not read again may be optimised away; sodium_memzero is
    // made to stay.
    if (pData != nullptr && nSize != 0)
        sodium_memzero(pData, nSize);
}
