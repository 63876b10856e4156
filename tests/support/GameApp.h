// GameApp.h — the game's application object behind a test or benchmark fixture. The game's
// suites make a CTarsenSarnic (support/GameApplication.cpp); fixtures hand it out as the engine's.
#pragma once
#include "Tarsen/CTarsenSarnic.h"

template <class TFixture>
CTarsenSarnic& GameApp(TFixture& fixture)
{
    return static_cast<CTarsenSarnic&>(fixture.App());
}
