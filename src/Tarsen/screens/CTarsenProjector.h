// CTarsenProjector.h — the movie player. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CTarsenProjector : public CEngine {
public:
    CTarsenProjector();
    ~CTarsenProjector() override = default;
};
