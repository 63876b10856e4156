// CountingAllocator.h — a benchmark's count of every allocation its program makes, through
// the global allocation functions. It defines them, so one source of a program includes it.
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> s_nAllocations{0};

} // namespace

void* operator new(size_t nSize)
{
    ++s_nAllocations;
    if (void* p = std::malloc(nSize == 0 ? 1 : nSize))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
