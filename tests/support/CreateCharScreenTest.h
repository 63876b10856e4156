// CreateCharScreenTest.h — the creation screen on the menu screens' fixture: its panels from
// the sample's "GUICG", a plain base creature, and the screen the test keeps made the
// application's and started as the file menu starts a creation.
#pragma once
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "fixtures/CreatureWriter.h"
#include "support/MenuScreenFixture.h"

class CCreateCharScreenTest : public CMenuScreenTest {
protected:
    // The panel file and the creature every new character starts from.
    void WriteCreationFiles()
    {
        WriteSamplePanels("GUICG");
        fixtures::CreatureDescription base;
        base.aFields = {{"allegiance", 2}, {"hp", 8}, {"maxHp", 8}};
        Write("CHARBASE.CRE", fixtures::WriteCreature(base));
    }
    // Once the test's tables and the game are written: the screen loads its panels, becomes the
    // active screen and starts a creation from a file.
    void StartCreationFromFile()
    {
        App().m_pScreenCreateChar = &m_create;
        m_create.OnInitialize();
        App().SelectEngine(&m_create);
        m_create.StartCreation(-1, CSCREENCREATECHAR_MODE_FILE);
    }
    // The creature being built, held for the test's look and given back at once: the screen
    // reaches it by id between calls.
    CGameSprite* Sprite()
    {
        CGameObject* pObject = nullptr;
        if (Game().GetObjectArray().GetShare(m_create.GetSpriteId(), CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
            CGameObjectArray::SUCCESS)
            return nullptr;
        Game().GetObjectArray().FreeShare(m_create.GetSpriteId(), CGameObjectArray::THREAD_ASYNCH, -1);
        return static_cast<CGameSprite*>(pObject);
    }
    // The creature made a level-1 character of the one class and its kit.
    static void MakeFirstLevel(CGameSprite& sprite, BYTE nClass, DWORD dwKit)
    {
        sprite.m_typeAI.m_nClass = nClass;
        sprite.m_typeAI.m_dwClassMask = 1u << (nClass - 1);
        for (BYTE n = 1; n <= 11; ++n) {
            sprite.m_derivedStats.SetClassLevel(n, n == nClass ? 1 : 0);
            sprite.SetBaseClassLevel(n, n == nClass ? 1 : 0);
        }
        sprite.m_derivedStats.m_nLevel = 1;
        CScreenCreateChar::SetCreatureKit(sprite, dwKit);
    }
    void TearDown() override
    {
        App().m_pActiveEngine = nullptr;
        App().m_pScreenCreateChar = nullptr;
    }

    CScreenCreateChar m_create;
};
