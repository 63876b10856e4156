/*
 * Holds the application pointer, two helpers that work with or without an application, and the
 * start values of the program's shared settings for an 800 by 600 screen.
 */
#include "Include/TarsenGlobals.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/messages/CMessage.h"

CTarsenSarnic* g_pTarsenSarnic = nullptr;

COrvGame* Game()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// Takes over the message: it goes to the dispatcher's queue or is deleted here, so the caller must
// not touch it afterwards.
void QueueMessageOrDrop(CMessage* pMessage)
{
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(pMessage, FALSE);
    else
        delete pMessage;
}

CString g_sGameIconName = "IDI_GAMEICON";
CString g_sGameScreenShotPrefix = "vkr2";
CString g_sGameName = "vkr2";
CString g_sOverrideDir = ".\\override\\";
CString g_sPanelSuffix = "08"; // the 800 x 600 layout until the application sets its own

BOOL g_bStrrefOn = FALSE;
DWORD g_nDisplayFrequency = 60;
int g_nScreenWidth = 800;
int g_nScreenHeight = 600;
int g_nSpriteMirror = 0;
// g_bTranslucentShadows and g_bTranslucentBlts belong to the engine's cells, which draw by them (CVidCell.cpp).
BYTE g_nMaleTlkTable = 0;
BYTE g_nFemaleTlkTable = 1;
BOOL g_bRestUntilHealed = FALSE;

// Left, top, right and bottom in pixels: {144, 66, 656, 450} is 512 wide and 384 high.
RECT g_rViewportLayout[VIEWPORT_LAYOUT_RECTS] = {
    {0, 0, 800, 476}, {0, 0, 800, 461}, {0, 0, 800, 433}, {0, 0, 800, 316},  {0, 0, 800, 493},
    {0, 0, 800, 540}, {0, 0, 736, 490}, {0, 0, 736, 354}, {144, 66, 656, 450}, {0, 0, 800, 600},
};
int g_nTileCacheSize = 231;
int g_nPathSearchNodes = 4000;
BOOL g_bAreaRepaint = FALSE;
