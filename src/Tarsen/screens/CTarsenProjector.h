// CTarsenProjector.h — the movie player. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CTarsenProjector : public CScreenBase {
public:
    CTarsenProjector();
    ~CTarsenProjector() override = default;
    BOOL IsPresentationScreen() override { return TRUE; }
};
