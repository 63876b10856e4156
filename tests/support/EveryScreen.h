// EveryScreen.h — every screen of the game made for an application that has none (their entry
// and exit do nothing here), and taken away again: for walking the control factory's tables,
// whose controls reach their own screens as they are made.
#pragma once
#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/screens/keymaps/CScreenKeymaps.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/screens/movies/CScreenMovies.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "support/SideBarScreens.h"

class CEveryScreen {
public:
    explicit CEveryScreen(CTarsenSarnic& app) : m_app(app), m_sideBar(app)
    {
        app.m_pScreenCreateChar = new CQuietScreen<CScreenCreateChar>;
        app.m_pScreenLoad = new CQuietScreen<CScreenLoad>;
        app.m_pScreenSave = new CQuietScreen<CScreenSave>;
        app.m_pScreenStart = new CQuietScreen<CScreenStart>;
        app.m_pScreenConnection = new CQuietScreen<CScreenConnection>;
        app.m_pScreenWorldMap = new CQuietScreen<CScreenWorldMap>;
        app.m_pScreenChapter = new CQuietScreen<CScreenChapter>;
        app.m_pScreenMovies = new CQuietScreen<CScreenMovies>;
        app.m_pScreenKeymaps = new CQuietScreen<CScreenKeymaps>;
    }
    ~CEveryScreen()
    {
        Drop(m_app.m_pScreenCreateChar);
        Drop(m_app.m_pScreenLoad);
        Drop(m_app.m_pScreenSave);
        Drop(m_app.m_pScreenStart);
        Drop(m_app.m_pScreenConnection);
        Drop(m_app.m_pScreenWorldMap);
        Drop(m_app.m_pScreenChapter);
        Drop(m_app.m_pScreenMovies);
        Drop(m_app.m_pScreenKeymaps);
    }
    CEveryScreen(const CEveryScreen&) = delete;
    CEveryScreen& operator=(const CEveryScreen&) = delete;

private:
    template <class T> static void Drop(T*& pScreen)
    {
        delete pScreen;
        pScreen = nullptr;
    }

    CTarsenSarnic& m_app;
    CSideBarScreens m_sideBar;
};
