// CharacterScreenTest.h — the character record screen on the menu screens' fixture, with a
// world screen to go back to: both the application's, the record's panels loaded and the
// record the active screen.
#pragma once
#include <gtest/gtest.h>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "support/MenuScreenFixture.h"

class CCharacterScreenTest : public CMenuScreenTest {
protected:
    // Once the test's files, the game and the talk table are ready; wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void StartCharacterScreen()
    {
        App().m_pScreenCharacter = &m_screen;
        App().m_pScreenWorld = &m_world;
        m_screen.OnGameInit();
        ASSERT_TRUE(m_screen.m_cUIManager.m_bLoaded);
        App().SelectEngine(&m_screen);
    }
    void TearDown() override
    {
        App().m_pActiveEngine = nullptr;
        App().m_pScreenCharacter = nullptr;
        App().m_pScreenWorld = nullptr;
    }

    CScreenCharacter m_screen;
    CScreenWorld m_world;
};
