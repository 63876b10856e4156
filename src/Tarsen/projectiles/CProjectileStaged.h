// CProjectileStaged.h — an animation shown in stages at the target: the stem's "2" animation
// forwards, its "1" animation four times, then the "2" animation backwards; the effects are
// handed over as it is fired. Update thread, except Render (main thread, list lock held).
#pragma once
#include "Tarsen/projectiles/CProjectile.h"
#include "platform/CString.h"
#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidCell.h"

constexpr DWORD CPROJECTILESTAGED_PLAIN_FLAGS = 0x101;

class CProjectileStaged : public CProjectile {
public:
    CProjectileStaged(const CString& sStem, const CString& sTravelSound, const CString& sPaletteBitmap,
                      LONG nRenderFlags, BYTE nTranslucency);
    ~CProjectileStaged() override;

    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
              LONG nReserved) override;
    void AIUpdate() override;
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;

    CVidCell m_cell;
    CVidBitmap m_paletteBitmap;
    LONG m_nRenderFlags = 0;
    BYTE m_bUseBitmapPalette = 0;
    BYTE m_nTranslucency = 0;
    CString m_sStem;
    BYTE m_nStage = 0; // 0..5

private:
    void NameCell(char cPart);
};
