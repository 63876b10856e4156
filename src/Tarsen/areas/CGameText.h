// CGameText.h — floating text over an object: an area object of its own that enters the
// object table and the area's top drawing list when it is made, and leaves both, and
// destroys itself, when it is removed from the area.
#pragma once
#include "platform/CString.h"
#include "Tarsen/objects/CGameObject.h"

class CGameText : public CGameObject {
public:
    // GetId() is -1 afterwards when the object table had no room; the caller deletes it then.
    CGameText(CGameArea* pArea, const POINT& pos, COLORREF rgbColor1, COLORREF rgbColor2, const CString& sText);

    BOOL CanSaveGame(DWORD& nStrref) override
    {
        nStrref = (DWORD)-1;
        return TRUE;
    }
    void RemoveFromArea() override;

    CString m_sText;
    COLORREF m_rgbColor1 = 0;
    COLORREF m_rgbColor2 = 0;
    LONG m_nOwnerId = -1; // the object it floats over
};
