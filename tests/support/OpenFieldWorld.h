// OpenFieldWorld.h — a running game with one 320 x 320-cell area of open ground, its search
// and visibility maps made from a written map, the clock at noon, and creatures with a
// walking stand-in animation placed on cells of it. For benchmarks that tick many creatures.
#pragma once
#include <cstring>
#include <memory>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/MapWriter.h"
#include "sarnic/res/CResBitmap.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"
#include "support/WalkingAnimation.h"

class COpenFieldWorld {
public:
    COpenFieldWorld()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        AddGameAndCursor(app);
        m_pGame = app.m_pObjectGame;
        m_pArea = new CGameArea;
        m_pArea->m_resRef = "AR0100";
        m_pArea->m_nWidth = 320 * 16;
        m_pArea->m_nHeight = 320 * 12;
        m_pGame->AddArea(m_pArea);
        fixtures::MapLayout layout;
        layout.grid = fixtures::OpenFieldGrid(320, 320);
        const fixtures::Bytes data = fixtures::WriteMap(layout);
        m_pMap = std::make_unique<CResBitmap>();
        m_pMap->m_pData = new BYTE[data.size() + 1];
        std::memcpy(m_pMap->m_pData, data.data(), data.size());
        m_pMap->m_nResSize = (DWORD)data.size();
        m_pMap->m_dwFlags = CRES_LOADED;
        m_pArea->m_search.SetRes(m_pMap.get());
        m_pArea->m_visibility.InitMap(m_pArea);
        m_pArea->m_search.Init(m_pArea, CResRef());
        m_pGame->m_worldTime.m_gameTime = 12 * 4500;
        m_pGame->m_worldTime.m_active = 1;
    }
    // A creature of the allegiance at the centre of the cell; null when the table is full.
    CGameSprite* Add(POINT cell, BYTE nAllegiance)
    {
        CGameSprite* pSprite = new CGameSprite;
        if (m_pGame->GetObjectArray().Add(&pSprite->m_id, pSprite, -1) != CGameObjectArray::SUCCESS) {
            delete pSprite;
            return nullptr;
        }
        CAIObjectType type(nAllegiance, 2, 1);
        pSprite->SetAIType(type);
        pSprite->m_animation.reset(new CWalkingAnimation);
        pSprite->AddToArea(m_pArea, {cell.x * 16 + 8, cell.y * 12 + 6}, 0, CGameObject::LIST_FRONT);
        m_aSprites.push_back(pSprite);
        return pSprite;
    }

    // The map outlives the application, whose areas release it as they go.
    std::unique_ptr<CResBitmap> m_pMap;
    CTestApplication m_app;
    COrvGame* m_pGame = nullptr;
    CGameArea* m_pArea = nullptr;
    std::vector<CGameSprite*> m_aSprites;
};
