// CScreenMovies.h — the movies screen. So far only the engine the application creates at start and drives.
#pragma once
#include "CEngine.h"

class CScreenMovies : public CEngine {
public:
    CScreenMovies();
    ~CScreenMovies() override = default;
};
