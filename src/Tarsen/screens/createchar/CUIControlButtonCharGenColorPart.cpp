/*
 * Draws the colour part buttons with the creature's current colour and opens the choice for a part
 * on a click. GetPart links both paths by mapping the control id to a part. Drawing reads the
 * colour byte from the shared creature object, so the share must be held for the read and released
 * afterwards.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenColorPart.h"
#include "Tarsen/TarsenScreens.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/ui/CColorSwatch.h"
#include "Tarsen/ui/CUIManager.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenColorPart::CUIControlButtonCharGenColorPart(CUIPanel* pPanel,
                                                                   const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    m_cSwatch.SetResRefDoubleSize(CResRef("COLGRAD"), GetManager() != nullptr && GetManager()->m_bDoubleSize);
}

// The ids run against the part numbers and skip some, so the mapping is spelled out. Part 0 means
// no part, and both callers test for it.
BYTE CUIControlButtonCharGenColorPart::GetPart(DWORD nControlId)
{
    switch (nControlId) {
    case 2: return 6;
    case 3: return 3;
    case 4: return 2;
    case 5: return 1;
    default: return 0;
    }
}

BOOL CUIControlButtonCharGenColorPart::Draw(const RECT& rClip)
{
    // The button goes first, since the swatch is painted over it.
    if (!CUIControlButton::Draw(rClip))
        return FALSE;
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    COrvGame* pGame = Game();
    const BYTE nPart = GetPart(m_nID);
    if (pCreateChar == nullptr || pGame == nullptr || nPart == 0)
        return TRUE;
    // The main thread only shares the creature; while the update thread holds it, no swatch.
    CGameObject* pObject = nullptr;
    const LONG nId = pCreateChar->GetSpriteId();
    // A share that was not granted must not be freed, so this returns before FreeShare.
    if (pGame->GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_SYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
        return TRUE;
    // Stays -1 when the object is not a CGameSprite; the swatch drawing is still called with it.
    LONG nValue = -1;
    // The part number is the offset from COLORS: control 2 is part 6 and reads the byte at COLORS
    // + 6.
    if (auto* pSprite = dynamic_cast<CGameSprite*>(pObject))
        nValue = pSprite->m_baseStats.U8(CCreatureFileBaseStats::COLORS + nPart);
    // Every granted share is released here, whether or not the cast worked. The value is already
    // copied, so drawing needs no share.
    pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_SYNCH, -1);
    CColorSwatch::Draw(*this, m_cSwatch, m_cPalette, m_bPressed ? 1 : 0, nValue, rClip);
    return TRUE;
}

void CUIControlButtonCharGenColorPart::OnLButtonClick(LONG, LONG)
{
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    // An id outside 2-5 gives part 0, and its click does nothing.
    const BYTE nPart = GetPart(m_nID);
    if (pCreateChar != nullptr && nPart != 0)
        pCreateChar->OnColorPartButton(nPart);
}
