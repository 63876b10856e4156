// MemoryCopies.h — counts the copies of a text in this process's writable memory (heaps, stacks,
// globals), read through /proc/self/mem so that memory the allocator holds as freed is read too:
// a secret freed without being wiped still counts. The calling thread's stack is passed over:
// its ended frames hold whatever the last calls left there, which the next call overwrites.
// The text to look for must itself live in read-only memory (a literal), or it would count
// itself.
#pragma once
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

inline int CountCopiesInMemory(const char* pszText)
{
    const size_t nText = std::strlen(pszText);
    // Mappings past this size are the sanitizers' shadow, reserved but never written whole.
    constexpr uint64_t nLargest = 1ull << 32;
    constexpr size_t nChunk = 8u << 20;
    // The buffer the memory is read into is a mapping of its own, which the scan passes over:
    // it holds what was read a chunk before.
    void* pBuffer = mmap(nullptr, nChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pBuffer == MAP_FAILED || nText == 0)
        return -1;
    char* pRead = static_cast<char*>(pBuffer);
    const uint64_t nBufferStart = (uint64_t)(uintptr_t)pBuffer;
    const uint64_t nHere = (uint64_t)(uintptr_t)__builtin_frame_address(0);
    const int nMem = open("/proc/self/mem", O_RDONLY);
    FILE* pMaps = std::fopen("/proc/self/maps", "r");
    int nCopies = 0;
    char szLine[512];
    while (nMem >= 0 && pMaps != nullptr && std::fgets(szLine, sizeof(szLine), pMaps) != nullptr) {
        unsigned long long nStart = 0, nEnd = 0;
        char szPerms[8] = {};
        if (std::sscanf(szLine, "%llx-%llx %7s", &nStart, &nEnd, szPerms) != 3 || szPerms[0] != 'r' ||
            szPerms[1] != 'w' || nEnd - nStart > nLargest || nStart == nBufferStart ||
            (nStart <= nHere && nHere < nEnd))
            continue;
        // Chunks overlap by the text's length less one, so no copy falls between two.
        for (uint64_t nAt = nStart; nAt < nEnd;) {
            const size_t nWant = (size_t)std::min<uint64_t>(nChunk, nEnd - nAt);
            const ssize_t nGot = pread(nMem, pRead, nWant, (off_t)nAt);
            if (nGot <= 0)
                break;
            for (const char* p = pRead; (p = (const char*)memmem(p, pRead + nGot - p, pszText, nText)) != nullptr; ++p)
                ++nCopies;
            if ((size_t)nGot < nText || nAt + (uint64_t)nGot >= nEnd)
                break;
            nAt += (uint64_t)nGot - (nText - 1);
        }
    }
    if (pMaps != nullptr)
        std::fclose(pMaps);
    if (nMem >= 0)
        close(nMem);
    std::memset(pBuffer, 0, nChunk);
    munmap(pBuffer, nChunk);
    return nCopies;
}
