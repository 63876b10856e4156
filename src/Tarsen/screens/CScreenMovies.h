// CScreenMovies.h — the movies screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CScreenMovies : public CScreenBase {
public:
    CScreenMovies();
    ~CScreenMovies() override = default;
    // least form: built by "movie player"
    void StartMovies(int nMode) { m_nReturnMode = nMode; }
    int m_nReturnMode = 0;
};
