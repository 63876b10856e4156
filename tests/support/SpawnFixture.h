// SpawnFixture.h — a world for the areas' spawning: creature files of three strengths in the
// override folder, one area with open ground, its spawn INI read from
// tests/Tarsen/areas/spawn, and the creatures standing in it.
#pragma once
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "fixtures/CreatureWriter.h"
#include "support/TestWorld.h"

class CSpawnWorld {
public:
    // GOBLIN 100 experience, ORC 300, OGRE 1000; BIRD 10, a flier.
    explicit CSpawnWorld(UINT nSeed = 1, CTestWorld::Mode mode = CTestWorld::Mode::SinglePlayer) : world(nSeed)
    {
        const std::pair<const char*, uint32_t> aFiles[] = {{"GOBLIN.CRE", 100}, {"ORC.CRE", 300}, {"OGRE.CRE", 1000}};
        for (const auto& file : aFiles) {
            fixtures::CreatureDescription creature;
            creature.aFields = {{"xp", file.second}};
            EXPECT_TRUE(world.Resources().Add(file.first, fixtures::WriteCreature(creature)));
        }
        fixtures::CreatureDescription bird; // flies: its animation names the top list
        bird.aFields = {{"xp", 10}, {"animation", 0xD000}};
        EXPECT_TRUE(world.Resources().Add("BIRD.CRE", fixtures::WriteCreature(bird)));
        EXPECT_TRUE(world.Resources().Load());
        world.SetMode(mode);
        pArea = world.AddArea("AR0100", 2000, 1500);
        pArea->m_pGame = &world.Game();
    }

    // Reads the spawn INI tests/Tarsen/areas/spawn/<name> as the area's and builds its
    // spawn settings.
    // Code built without the source folder's name has no INIs to read.
    void UseIni(const char* pszName)
    {
#if !defined(VKR2_SOURCE_DIR)
        FAIL() << "built without the source folder: " << pszName;
#else
        std::ifstream file(std::string(VKR2_SOURCE_DIR) + "/tests/Tarsen/areas/spawn/" + pszName);
        ASSERT_TRUE(file.good()) << pszName;
        std::stringstream text;
        text << file.rdbuf();
        UseIniText(text.str());
#endif
    }
    void UseIniText(const std::string& sText)
    {
        pArea->m_spawnIni.ParseText(sText.data(), (DWORD)sText.size(), "AR0100");
        pArea->LoadSpawnFile();
    }

    // The creatures standing in the area that came from that file, in the order they came.
    std::vector<CGameSprite*> Creatures(const char* pszFile)
    {
        pArea->SortVertLists();
        std::vector<CGameSprite*> aSprites;
        for (BYTE nList : {CGameObject::LIST_FRONT, CGameObject::LIST_BACK, CGameObject::LIST_TOP}) {
            CPtrList& list = pArea->GetVertList(nList);
            for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
                CGameSprite* pSprite = world.Creature((LONG)(intptr_t)list.GetNext(pos));
                if (pSprite != nullptr && pSprite->m_resRef == CResRef(pszFile))
                    aSprites.push_back(pSprite);
            }
        }
        std::sort(aSprites.begin(), aSprites.end(),
                  [](CGameSprite* a, CGameSprite* b) { return a->GetId() < b->GetId(); });
        return aSprites;
    }
    // A party member of that level standing at the point.
    LONG AddPartyMember(POINT pos, BYTE nLevel)
    {
        const LONG nId = world.AddCreature(pArea, pos);
        world.Creature(nId)->m_derivedStats.m_nLevel = nLevel;
        world.AddPartyMember(nId);
        return nId;
    }
    // The value of a global, or the fallback when there is none.
    LONG Global(const char* pszName, LONG nMissing = -999)
    {
        const CVariable* pVariable = world.Game().GetVariables()->Find(pszName);
        return pVariable != nullptr ? pVariable->m_intValue : nMissing;
    }
    void SetGlobal(const char* pszName, LONG nValue)
    {
        CVariable variable;
        variable.SetName(pszName);
        variable.m_intValue = nValue;
        if (CVariable* pOld = world.Game().GetVariables()->Find(pszName))
            pOld->m_intValue = nValue;
        else
            world.Game().GetVariables()->Add(&variable);
    }

    CTestWorld world;
    CGameArea* pArea = nullptr;
};
