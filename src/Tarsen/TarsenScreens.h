// TarsenScreens.h — a control's way to its screen: the application's one screen of a class.
#pragma once
#include <type_traits>

#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/core/SnUtil.h"

// The application's screen of class TScreen; nullptr while there is no application or the
// screen is not made yet (a control's own tests run without either).
template <class TScreen>
TScreen* ScreenOf()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return nullptr;
    if constexpr (std::is_same_v<TScreen, CScreenCharacter>)
        return pApp->m_pScreenCharacter;
    else if constexpr (std::is_same_v<TScreen, CScreenCreateChar>)
        return pApp->m_pScreenCreateChar;
    else if constexpr (std::is_same_v<TScreen, CScreenInventory>)
        return pApp->m_pScreenInventory;
    else if constexpr (std::is_same_v<TScreen, CScreenJournal>)
        return pApp->m_pScreenJournal;
    else if constexpr (std::is_same_v<TScreen, CScreenLoad>)
        return pApp->m_pScreenLoad;
    else if constexpr (std::is_same_v<TScreen, CScreenMap>)
        return pApp->m_pScreenMap;
    else if constexpr (std::is_same_v<TScreen, CScreenOptions>)
        return pApp->m_pScreenOptions;
    else if constexpr (std::is_same_v<TScreen, CScreenSave>)
        return pApp->m_pScreenSave;
    else if constexpr (std::is_same_v<TScreen, CScreenSpellbook>)
        return pApp->m_pScreenSpellbook;
    else if constexpr (std::is_same_v<TScreen, CScreenStart>)
        return pApp->m_pScreenStart;
    else if constexpr (std::is_same_v<TScreen, CScreenWorld>)
        return pApp->m_pScreenWorld;
    else if constexpr (std::is_same_v<TScreen, CScreenStore>)
        return pApp->m_pScreenStore;
    else if constexpr (std::is_same_v<TScreen, CScreenMultiPlayer>)
        return pApp->m_pScreenMultiPlayer;
    else if constexpr (std::is_same_v<TScreen, CScreenSinglePlayer>)
        return pApp->m_pScreenSinglePlayer;
    else if constexpr (std::is_same_v<TScreen, CScreenConnection>)
        return pApp->m_pScreenConnection;
    else if constexpr (std::is_same_v<TScreen, CScreenWorldMap>)
        return pApp->m_pScreenWorldMap;
    else if constexpr (std::is_same_v<TScreen, CScreenChapter>)
        return pApp->m_pScreenChapter;
    else if constexpr (std::is_same_v<TScreen, CScreenMovies>)
        return pApp->m_pScreenMovies;
    else if constexpr (std::is_same_v<TScreen, CScreenKeymaps>)
        return pApp->m_pScreenKeymaps;
    else
        static_assert(!sizeof(TScreen), "the application keeps no screen of this class");
}

// The screen of a control that only its own screen's panels make: no screen is a fault, reported
// with the text the control gives.
template <class TScreen>
TScreen* OwnScreenOf(LPCSTR pszMessage)
{
    TScreen* pScreen = ScreenOf<TScreen>();
    SN_ASSERT(pScreen != nullptr, pszMessage);
    return pScreen;
}

// The application's screen of class TScreen as a screen, for shared code that must not know the
// screen's own class (its panels, its virtual operations) and for a screen that only switches to
// it. nullptr as ScreenOf gives it. Made for every screen of the application (TarsenScreens.cpp).
template <class TScreen>
CScreenBase* ScreenBaseOf();
// Whether the application's screen of class TScreen is the active one.
template <class TScreen>
BOOL IsActiveScreen();
