// GameApp.h — the game's application object behind a test or benchmark fixture. The game's
// suites make a CTarsenSarnic (support/GameApplication.cpp); fixtures hand it out as the engine's.
#pragma once
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/COrvCursor.h"

template <class TFixture>
CTarsenSarnic& GameApp(TFixture& fixture)
{
    return static_cast<CTarsenSarnic&>(fixture.App());
}

// The game object and the cursor that interface code reaches through the application.
inline void AddGameAndCursor(CTarsenSarnic& app)
{
    if (app.m_pObjectGame == nullptr)
        app.m_pObjectGame = new COrvGame;
    if (app.m_pCursor == nullptr)
        app.m_pCursor = new COrvCursor;
}
