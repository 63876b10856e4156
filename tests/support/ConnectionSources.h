// ConnectionSources.h — a fixed local clock and a fake free-space source for the connection
// screen, put in place for one scope and taken back with the screen's other statics.
#pragma once
#include <cstdint>

#include "Tarsen/screens/connection/CScreenConnection.h"

struct CConnectionSources {
    CConnectionSources()
    {
        CScreenConnection::ResetStatics();
        Hour() = 12;
        FreeBlocks() = 1000000;
        BlockSize() = 4096;
        Readable() = true;
        CScreenConnection::s_pfnLocalHour = [] { return Hour(); };
        CScreenConnection::s_pfnFreeSpace = [](uint64_t& nBlocks, uint64_t& nSize) -> BOOL {
            nBlocks = FreeBlocks();
            nSize = BlockSize();
            return Readable() ? TRUE : FALSE;
        };
    }
    ~CConnectionSources() { CScreenConnection::ResetStatics(); }
    CConnectionSources(const CConnectionSources&) = delete;
    CConnectionSources& operator=(const CConnectionSources&) = delete;

    static int& Hour()
    {
        static int s_nHour = 12;
        return s_nHour;
    }
    static uint64_t& FreeBlocks()
    {
        static uint64_t s_nBlocks = 0;
        return s_nBlocks;
    }
    static uint64_t& BlockSize()
    {
        static uint64_t s_nSize = 0;
        return s_nSize;
    }
    static bool& Readable()
    {
        static bool s_bReadable = true;
        return s_bReadable;
    }
};
