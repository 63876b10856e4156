// SideBarScreens.h — every screen the side bar reaches, made for an application that has none (its entry and
// exit do nothing here), and taken away again. The world screen stays the caller's when it has one.
#pragma once
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/screens/journal/CScreenJournal.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/screens/world/CScreenWorld.h"

// Stands in for the real screens with subclasses whose activation only raises a counter and whose
// leaving does nothing. The holder below puts one in each screen pointer of the application when
// it is built and deletes them through those same pointers when it goes. The application must
// therefore outlive the holder.
template <class T> class CQuietScreen : public T {
public:
    void OnActivate() override { ++m_nActivations; }
    void OnLeave() override {}
    // Show leaves this as it is, since it only sets the active pointer; two OnActivate calls on a
    // new screen make it 2.
    int m_nActivations = 0;
};

class CSideBarScreens {
public:
    explicit CSideBarScreens(CTarsenSarnic& app) : m_app(app)
    {
        // Remembered apart from the application's pointer, so that the destructor can tell its own
        // world screen from the caller's.
        if (app.m_pScreenWorld == nullptr)
            app.m_pScreenWorld = m_pOwnWorld = new CQuietScreen<CScreenWorld>;
        // Unlike the world's, these pointers are overwritten unchecked, so they must hold no
        // screen beforehand.
        app.m_pScreenSpellbook = new CQuietScreen<CScreenSpellbook>;
        app.m_pScreenInventory = new CQuietScreen<CScreenInventory>;
        app.m_pScreenJournal = new CQuietScreen<CScreenJournal>;
        app.m_pScreenMap = new CQuietScreen<CScreenMap>;
        app.m_pScreenCharacter = new CQuietScreen<CScreenCharacter>;
        app.m_pScreenOptions = new CQuietScreen<CScreenOptions>;
        app.m_pScreenSinglePlayer = new CQuietScreen<CScreenSinglePlayer>;
        app.m_pScreenMultiPlayer = new CQuietScreen<CScreenMultiPlayer>;
        app.m_pScreenStore = new CQuietScreen<CScreenStore>;
    }
    ~CSideBarScreens()
    {
        // Cleared first, as it may point to one of the screens deleted next.
        m_app.m_pActiveEngine = nullptr;
        delete m_app.m_pScreenSpellbook;
        delete m_app.m_pScreenInventory;
        delete m_app.m_pScreenJournal;
        delete m_app.m_pScreenMap;
        delete m_app.m_pScreenCharacter;
        delete m_app.m_pScreenOptions;
        delete m_app.m_pScreenSinglePlayer;
        delete m_app.m_pScreenMultiPlayer;
        delete m_app.m_pScreenStore;
        m_app.m_pScreenSpellbook = nullptr;
        m_app.m_pScreenInventory = nullptr;
        m_app.m_pScreenJournal = nullptr;
        m_app.m_pScreenMap = nullptr;
        m_app.m_pScreenCharacter = nullptr;
        m_app.m_pScreenOptions = nullptr;
        m_app.m_pScreenSinglePlayer = nullptr;
        m_app.m_pScreenMultiPlayer = nullptr;
        m_app.m_pScreenStore = nullptr;
        if (m_pOwnWorld != nullptr) {
            // Left set, it would make a later holder on this application skip creating a world
            // screen.
            m_app.m_pScreenWorld = nullptr;
            delete m_pOwnWorld;
        }
    }
    // A copy's destructor would delete the same screens a second time.
    CSideBarScreens(const CSideBarScreens&) = delete;
    CSideBarScreens& operator=(const CSideBarScreens&) = delete;

    // Makes the screen the active one without entering it.
    void Show(CEngine* pScreen) { m_app.m_pActiveEngine = pScreen; }

    CTarsenSarnic& m_app;
    CScreenWorld* m_pOwnWorld = nullptr;
};
