// CScreenConnection.h — the connection screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenConnection : public CEngine {
public:
    CScreenConnection();
    ~CScreenConnection() override = default;
};
