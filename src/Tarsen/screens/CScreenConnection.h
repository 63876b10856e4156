// CScreenConnection.h — the connection screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenConnection : public CScreenBase {
public:
    CScreenConnection();
    ~CScreenConnection() override = default;
};
