// LoadedArea.h — an area file loaded through the game's own area loader, over an override
// folder that holds its tile definitions (2560 x 1920 pixels), an open search map of that
// size and whatever other resources a test adds first; the objects it built, by kind.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/AreaWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/MapWriter.h"
#include "support/TestWorld.h"

// The area's file as a save writes it.
inline fixtures::Bytes SavedAreaFile(CGameArea* pArea)
{
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    EXPECT_TRUE(pArea->Marshal(&pData, &nSize, FALSE));
    fixtures::Bytes file(pData, pData + nSize);
    delete[] pData;
    return file;
}

struct CLoadedArea {
    // Resources to add before Load, by file name.
    void Add(const std::string& sFile, const fixtures::Bytes& data) { EXPECT_TRUE(world.Resources().Add(sFile, data)); }

    // pWed: the tile definitions to use instead of a plain 40 x 30 layout.
    CGameArea* Load(const fixtures::AreaFile& area, const std::string& sName = "AR0100",
                    const fixtures::Bytes* pWed = nullptr)
    {
        fixtures::WedFile wed;
        wed.aOverlays.push_back({40, 30});
        fixtures::MapLayout map;
        map.grid = fixtures::OpenFieldGrid(160, 160);
        map.nBitCount = 4;
        Add(sName + ".ARE", fixtures::WriteAreaFile(area));
        Add(sName + ".WED", pWed != nullptr ? *pWed : fixtures::WriteWedFile(wed));
        Add(sName + "SR.BMP", fixtures::WriteMap(map));
        EXPECT_TRUE(world.Resources().Load());
        world.SetClock(1000, false);
        pArea = world.Game().LoadArea(CResRef(sName.c_str()), 0, FALSE, FALSE);
        return pArea;
    }

    // The objects of that kind the area holds, in list order.
    template <class T> std::vector<T*> All()
    {
        std::vector<T*> aObjects;
        for (BYTE nList = 0; pArea != nullptr && nList < CGameArea::LIST_COUNT; ++nList) {
            CPtrList& list = pArea->GetVertList(nList);
            for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
                if (T* pObject = world.Get<T>((LONG)(intptr_t)list.GetNext(pos)))
                    aObjects.push_back(pObject);
        }
        return aObjects;
    }
    template <class T> T* First()
    {
        const std::vector<T*> aObjects = All<T>();
        return aObjects.empty() ? nullptr : aObjects[0];
    }

    // Whether the search map's cell is closed by a door or tiled object.
    bool Blocked(LONG x, LONG y) const { return (pArea->m_search.GetDynamicByte(x, y) & CSEARCHBITMAP_OBSTACLE) != 0; }

    // The queued messages of one class, as the world describes them.
    std::vector<std::string> MessagesOf(const std::string& sClass) const
    {
        std::vector<std::string> asFound;
        for (const std::string& s : world.Messages())
            if (s.rfind(sClass + " ", 0) == 0)
                asFound.push_back(s);
        return asFound;
    }

    CTestWorld world;
    CGameArea* pArea = nullptr;
};
