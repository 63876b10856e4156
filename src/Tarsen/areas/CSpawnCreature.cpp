/*
 * Makes a sprite from a creature resource and puts it into an area as two separate steps, so a
 * caller can still drop it in between. What Make returns stands in no area yet; it then goes
 * either to Place or to Discard, after which the pointer is dead. The two geometry helpers keep no
 * state and yield the kind of values Place takes: a facing from 0 to 15 and a position in pixels.
 */
#include "Tarsen/areas/CSpawnCreature.h"

#include <cmath>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/res/CResCreature.h"
#include "sarnic/res/CResHelper.h"

namespace {

constexpr int SPAWNCREATURE_DIRECTIONS = 16;

} // namespace

CGameSprite* CSpawnCreature::Make(const CResRef& file, BYTE bSpawned, LONG nRemovalTick, WORD nMoveRange1,
                                  WORD nMoveRange2, DWORD dwActiveHours, const POINT& ptDestination, SHORT nFacing)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || file.IsEmpty())
        return nullptr;
    CResHelper<CResCreature, TARSEN_RESTYPE_CRE> helper;
    helper.SetResRef(file, FALSE, TRUE);
    const BYTE* pData = static_cast<const BYTE*>(helper.Demand());
    if (pData == nullptr)
        return nullptr;
    const CRes& res = *helper.GetRes();
    const DWORD nSize = res.GetValidSize();
    // Creatures the spawn brings are never spared the hardest mode's strengthening.
    BYTE nStatus = 0;
    CGameSprite* pSprite = CGameSprite::Create(pData, nSize, FALSE, bSpawned, nRemovalTick, nMoveRange1, nMoveRange2,
                                               dwActiveHours, ptDestination.x, ptDestination.y, nFacing, nStatus);
    // The bytes behind pData belong to the demanded resource, so the release waits until Create
    // has read them.
    helper.Release();
    if (pSprite == nullptr)
        return nullptr;
    pSprite->m_resRef = file;
    return pSprite;
}

void CSpawnCreature::Discard(CGameSprite* pSprite)
{
    COrvGame* pGame = Game();
    if (pSprite == nullptr)
        return;
    // Only the table entry needs the game object; without one the sprite is still deleted.
    CGameObject* pObject = nullptr;
    if (pGame != nullptr)
        pGame->GetObjectArray().DeleteWaiting(pSprite->GetId(), CGameObjectArray::THREAD_ASYNCH, &pObject);
    delete pSprite;
}

void CSpawnCreature::Place(CGameSprite* pSprite, CGameArea* pArea, const POINT& pt, LONG nFacing)
{
    // The mask wraps instead of clamping, negative values included: 17 becomes 1 and -1 becomes
    // 15.
    pSprite->m_nFacing = (SHORT)(nFacing & (SPAWNCREATURE_DIRECTIONS - 1));
    const BYTE nList = pSprite->m_animation != nullptr ? pSprite->m_animation->GetListType()
                                                      : (BYTE)CGameObject::LIST_FRONT;
    pSprite->AddToArea(pArea, pt, 0, nList);
}

SHORT CSpawnCreature::DirectionTo(const POINT& ptFrom, const POINT& ptTo)
{
    const double dx = (double)ptTo.x - ptFrom.x;
    const double dy = ((double)ptTo.y - ptFrom.y) * 4.0 / 3.0;
    if (dx == 0 && dy == 0)
        return 0;
    // Clockwise from south on the screen, where y grows downward.
    double dAngle = std::atan2(-dx, dy);
    if (dAngle < 0)
        dAngle += 2 * M_PI;
    // Just short of a full turn the rounding gives 16, which the modulo folds back to 0. From
    // (0,0) to (3,3), dy becomes 4, the angle about 5.64 and the direction 14.
    const int nDirection = (int)std::lround(dAngle * SPAWNCREATURE_DIRECTIONS / (2 * M_PI));
    return (SHORT)(nDirection % SPAWNCREATURE_DIRECTIONS);
}

POINT CSpawnCreature::CellCentre(const POINT& cell)
{
    return {cell.x * CGAMEAREA_CELL_WIDTH + CGAMEAREA_CELL_WIDTH / 2, cell.y * CGAMEAREA_CELL_HEIGHT + CGAMEAREA_CELL_HEIGHT / 2};
}
