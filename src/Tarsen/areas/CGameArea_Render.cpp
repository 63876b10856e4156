// The area's tick and frame. The tick walks each drawing list from its last element to its
// first (the front list is sorted by y, so the object nearest the pointer's foot wins the
// hover); the frame draws the tile layers, then the front list's ground objects, the back
// list, the rest of the front list and the top list. Lock order in the frame: the list
// lock, then the render lock.
#include "Tarsen/areas/CGameArea.h"

#include "Include/TarsenGlobals.h"
#include "platform/Timing.h"
#include "Tarsen/areas/CGameStatic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/COrvTileCache.h"
#include "Tarsen/areas/COrvTileSet.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/areas/CTiledObject.h"
#include "Tarsen/res/CResWED.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Random.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVideo.h"

namespace {

constexpr DWORD CGAMEAREA_POINTER_ALLOWED = 0x4000;
constexpr BYTE CGAMEAREA_TOOLTIP_CURSOR = 101;
constexpr BYTE CGAMEAREA_PLAIN_CURSOR = 4;
constexpr LONG CGAMEAREA_DRAG_MIN = 8;
constexpr COLORREF CGAMEAREA_SELECTION_COLOR = 0x00FF00;

BOOL PointerAllowed(const COrvGame* pGame)
{
    // The normal mode word is 0 in this game object; the cutscene and dialogue modes lack the bit.
    return pGame->m_nInteractionMode == 0 || (pGame->m_nInteractionMode & CGAMEAREA_POINTER_ALLOWED) != 0;
}

// The ids of a list, in order; taken under the list lock's owner (the caller).
std::vector<LONG> IdsOf(CPtrList& list)
{
    std::vector<LONG> aIds;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        aIds.push_back((LONG)(intptr_t)list.GetNext(pos));
    return aIds;
}

// Shared access retried while the update thread holds the object, for a bounded time; null
// when it is gone or still held. The frame holds the area's list lock meanwhile, and the
// update thread may want that lock (saving the area) while it holds the object: waiting on
// for ever would stop both, so the object is left out of this one frame instead.
CGameObject* Share(CGameObjectArray& objects, LONG nId, BYTE nThread)
{
    constexpr int RENDER_SHARE_SPINS = 64;
    constexpr int RENDER_SHARE_SLEEPS = 100; // 1 ms each
    CGameObject* pObject = nullptr;
    BYTE nResult;
    int nTry = 0;
    do {
        nResult = objects.GetShare(nId, nThread, &pObject, -1);
        if (nResult != CGameObjectArray::DENIED)
            break;
        if (++nTry > RENDER_SHARE_SPINS)
            SleepEx(1, FALSE);
    } while (nTry < RENDER_SHARE_SPINS + RENDER_SHARE_SLEEPS);
    return nResult == CGameObjectArray::SUCCESS ? pObject : nullptr;
}

BOOL IsGroundKind(BYTE nType)
{
    return nType == CGameObject::TYPE_CONTAINER || nType == CGameObject::TYPE_DOOR ||
           nType == CGameObject::TYPE_TRIGGER || nType == CGameObject::TYPE_STATIC;
}

} // namespace

void CGameArea::AttachViewport()
{
    if (m_pWED == nullptr)
        return;
    const BYTE nLighting = m_cViewport.m_nRequestedLighting;
    if (m_cViewport.AttachWED(m_pWED, GetAreaType(), nLighting) == 0)
        return;
    COrvGame* pGame = m_pGame;
    if (pGame != nullptr) {
        // One cache for the game, made with the first area drawn: it asks the current mode for
        // the mode's tile surfaces at each use, so a change of mode finds the new pool.
        CVidMode* pMode = g_pSarnic->cVideo.GetCurrentVidMode();
        if (pGame->m_cTileCache.GetSlotCount() == 0 && pMode != nullptr)
            pGame->m_cTileCache.Init(pMode);
        m_cViewport.SetTileCache(&pGame->m_cTileCache);
    }
    m_cViewport.PrecacheTiles();
    // The area shows above the command panel; the world screen moves the rectangle as its
    // panels come and go.
    m_cViewport.SetViewportRect(g_rViewportLayout[VIEWPORT_LAYOUT_DEFAULT]);
}

LONG CGameArea::ObjectUnderPoint(const POINT& ptWorld)
{
    COrvGame* pGame = m_pGame;
    if (pGame == nullptr)
        return -1;
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (BYTE nList : {CGameObject::LIST_FRONT, CGameObject::LIST_BACK}) {
        std::vector<LONG> aIds = IdsOf(GetVertList(nList));
        for (auto it = aIds.rbegin(); it != aIds.rend(); ++it) {
            CGameObject* pObject = Share(objects, *it, CGameObjectArray::THREAD_ASYNCH);
            if (pObject == nullptr)
                continue;
            const BOOL bOver = pObject->IsOver(ptWorld);
            objects.FreeShare(*it, CGameObjectArray::THREAD_ASYNCH, -1);
            if (bOver)
                return *it;
        }
    }
    return -1;
}

void CGameArea::AIUpdate()
{
    COrvGame* pGame = m_pGame;
    if (!m_bLoaded || pGame == nullptr)
        return;
    // Its objects act while the clock runs: a marked image of the area is no longer current.
    if (pGame->m_worldTime.m_active)
        m_bChangedSinceMark = TRUE;
    // The waiting additions and removals join the lists before anything walks them.
    SortVertLists();
    const BOOL bVisible = pGame->GetVisibleArea() == this;
    if (m_nSettleTicks > 0) {
        // The visible area waits for its first drawn frame.
        if (m_nSettleTicks == 1 && bVisible)
            return;
        --m_nSettleTicks;
    }
    if (m_nPressedObjectTimer > 0 && --m_nPressedObjectTimer == 0)
        m_nPressedObjectId = -1;
    // The countdown scripts compare; it rests at 0.
    if (m_nCountdown > 0)
        --m_nCountdown;
    // The pointer scrolls and picks the cursor only where the game lets it; elsewhere the scroll
    // stops.
    UpdatePointer();
    if (!PointerAllowed(pGame)) {
        m_nScrollState = 0;
        m_nPendingScrollState = 0;
    }
    // The hover time grows, and the spawn points may bring creatures.
    ++m_nHoverTicks;
    CheckSpawn();
    // Every object takes its tick, each list last to first; the first object of the ground lists
    // under the pointer is the one hovered.
    const POINT ptWorld = m_cViewport.ScreenToWorld(m_ptPointer);
    const BOOL bPointerInView = bVisible && PointerAllowed(pGame) && ptWorld.x != -1;
    m_ptHoverLooked = m_ptPointer;
    BOOL bFound = FALSE;
    CGameObjectArray& objects = pGame->GetObjectArray();
    const DWORD nTick = g_pSarnic != nullptr ? g_pSarnic->m_nUpdateCount.load() : 0;
    // An object that leaves the game in its own update is deleted once the pass is over.
    pGame->BeginObjectPass();
    for (BYTE nList : {CGameObject::LIST_TOP, CGameObject::LIST_FRONT, CGameObject::LIST_BACK}) {
        std::vector<LONG> aIds = IdsOf(GetVertList(nList));
        for (auto it = aIds.rbegin(); it != aIds.rend(); ++it) {
            CGameObject* pObject = Share(objects, *it, CGameObjectArray::THREAD_ASYNCH);
            if (pObject == nullptr)
                continue;
            if (nList != CGameObject::LIST_TOP && !bFound && bPointerInView && pObject->IsOver(ptWorld)) {
                if (pObject->m_id != m_nHoveredObjectId) {
                    if (pGame->m_nCursorState == CGAMEAREA_TOOLTIP_CURSOR)
                        pGame->m_nCursorState = CGAMEAREA_PLAIN_CURSOR;
                    m_nHoverTicks = 0;
                }
                m_nHoveredObjectId = pObject->m_id;
                if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE &&
                    static_cast<CGameSprite*>(pObject)->IsControllable(FALSE))
                    m_nHoveredTargetId = pObject->GetTargetId();
                m_bHoverFound = TRUE;
                bFound = TRUE;
            }
            if (pObject->ShouldUpdate(pGame->m_worldTime.m_active, nTick)) {
                CGameObject* pDenied = nullptr;
                BYTE nResult;
                do {
                    nResult = objects.GetDeny(*it, CGameObjectArray::THREAD_ASYNCH, &pDenied, -1);
                } while (nResult == CGameObjectArray::SHARED);
                if (nResult == CGameObjectArray::SUCCESS) {
                    pDenied->AIUpdate();
                    objects.FreeDeny(*it, CGameObjectArray::THREAD_ASYNCH, -1);
                }
            }
            objects.FreeShare(*it, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    }
    pGame->EndObjectPass();
    // Nothing under the pointer ends the hover and its tooltip cursor; the view follows its scroll.
    if (bVisible) {
        if (!bFound) {
            if (pGame->m_nCursorState == CGAMEAREA_TOOLTIP_CURSOR && ptWorld.x != -1)
                pGame->m_nCursorState = CGAMEAREA_PLAIN_CURSOR;
            m_nHoverTicks = 0;
            m_nHoveredObjectId = -1;
            m_nHoveredTargetId = -1;
        }
        m_cViewport.Update();
    }
    // Sounds and the area's own script run every second tick.
    if ((nTick & 1) == 0 && g_pSarnic != nullptr)
        g_pSarnic->cSoundMixer.UpdateSoundList();
    if ((nTick & 1) == 0 && m_scriptObjectId != -1) {
        CGameObject* pScript = nullptr;
        BYTE nResult;
        do {
            nResult = objects.GetDeny(m_scriptObjectId, CGameObjectArray::THREAD_ASYNCH, &pScript, -1);
        } while (nResult == CGameObjectArray::SHARED);
        if (nResult == CGameObjectArray::SUCCESS) {
            static_cast<CGameAIBase*>(pScript)->UpdateScripts();
            objects.FreeDeny(m_scriptObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    }
    UpdateMusic();
}

void CGameArea::Render(CVidMode* pMode, DWORD nSurface)
{
    COrvGame* pGame = m_pGame;
    if (!m_bLoaded || pGame == nullptr)
        return;
    // The lists hold still while the frame walks them.
    m_listLock.Lock();
    m_renderLock.Lock();
    // The loading screen drew over everything: the whole view is drawn again.
    if (g_bAreaRepaint) {
        g_bAreaRepaint = FALSE;
        m_cViewport.m_bRefresh = TRUE;
    }
    // While the area settles its tiles may still change: the cache starts again each frame.
    if (m_nSettleTicks > 0 && m_cViewport.GetTileCache() != nullptr)
        m_cViewport.GetTileCache()->Reset();
    // Doors and the other tiled objects set their tiles before the tiles are drawn.
    for (CTiledObject* pOverlay : m_tiledObjects)
        pOverlay->SetState(&m_cViewport);
    // The tile layers, with a waiting scroll first: that pass only moves the view, since the
    // second draws every cell of it again; a picture over the whole view (the second pass's
    // answer) leaves the objects undrawn.
    if (m_nPendingScrollState != 0) {
        m_cViewport.Render(pMode, nSurface, m_nPendingScrollState, &m_visibility, FALSE);
        m_nPendingScrollState = 0;
    } else {
        m_cViewport.Render(pMode, nSurface, m_nScrollState, &m_visibility, FALSE);
    }
    COrvTileSet::ClearFog3d();
    const LONG nDrawn = m_cViewport.Render(pMode, nSurface, m_nScrollState, &m_visibility);
    if (nDrawn != CORVANITH_PICTURE_DRAWN) {
        // Objects: the ground pieces lying flat, the back list, then all that stands, then the top
        // list, so that what stands covers what lies.
        CGameObjectArray& objects = pGame->GetObjectArray();
        const BOOL bStatics = pGame->m_cOptions.m_bStaticAnimations != 0;
        auto drawList = [&](BYTE nList, auto fnWanted) {
            for (LONG nId : IdsOf(GetVertList(nList))) {
                CGameObject* pObject = Share(objects, nId, CGameObjectArray::THREAD_SYNCH);
                if (pObject == nullptr)
                    continue;
                if (fnWanted(pObject))
                    pObject->Render(this, pMode, (int)nSurface);
                objects.FreeShare(nId, CGameObjectArray::THREAD_SYNCH, -1);
            }
        };
        auto staticShown = [&](CGameObject* p) -> BOOL {
            const CGameStatic* pStatic = dynamic_cast<CGameStatic*>(p);
            return bStatics || (pStatic != nullptr && pStatic->IsAlwaysShown());
        };
        drawList(CGameObject::LIST_FRONT, [&](CGameObject* p) -> BOOL {
            BYTE nType = p->GetObjectType();
            if (!IsGroundKind(nType) || p->m_posZ > 0)
                return FALSE;
            return nType != CGameObject::TYPE_STATIC || staticShown(p) ? TRUE : FALSE;
        });
        drawList(CGameObject::LIST_BACK, [](CGameObject*) -> BOOL { return TRUE; });
        drawList(CGameObject::LIST_FRONT, [&](CGameObject* p) -> BOOL {
            BYTE nType = p->GetObjectType();
            if (!IsGroundKind(nType))
                return TRUE;
            if (p->m_posZ <= 0)
                return FALSE;
            return nType != CGameObject::TYPE_STATIC || staticShown(p) ? TRUE : FALSE;
        });
        drawList(CGameObject::LIST_TOP, [](CGameObject*) -> BOOL { return TRUE; });
        // Weather over the objects, and in the OpenGL mode the fog the tile pass queued.
        m_cViewport.RenderWeather(pMode, nSurface);
        if (g_pSarnic->cVideo.Is3dAccelerated())
            COrvTileSet::FlushFog3d(pMode);
        // The selection drag: a rectangle, or in pointer mode 3 an ellipse round the press.
        if (m_ptDragStart.x != -1) {
            const LONG dx = m_ptDragEnd.x - m_ptDragStart.x, dy = m_ptDragEnd.y - m_ptDragStart.y;
            const BOOL bFar = std::labs(dx) > CGAMEAREA_DRAG_MIN || std::labs(dy) > CGAMEAREA_DRAG_MIN;
            if (bFar && pGame->m_nPointerMode == 0) {
                RECT r{m_ptDragStart.x, m_ptDragStart.y, m_ptDragEnd.x, m_ptDragEnd.y};
                r.left = std::clamp<LONG>(r.left, 0, std::max<LONG>(m_nWidth - 1, 0));
                r.right = std::clamp<LONG>(r.right, 0, std::max<LONG>(m_nWidth - 1, 0));
                r.top = std::clamp<LONG>(r.top, 0, std::max<LONG>(m_nHeight - 1, 0));
                r.bottom = std::clamp<LONG>(r.bottom, 0, std::max<LONG>(m_nHeight - 1, 0));
                m_cViewport.DrawRect(r, CGAMEAREA_SELECTION_COLOR);
            } else if (bFar && pGame->m_nPointerMode == 3) {
                const LONG ex = m_ptDragEnd.x - m_ptLastPress.x, ey = (m_ptDragEnd.y - m_ptLastPress.y) * 4 / 3;
                const LONG nRadius = (LONG)std::lround(std::sqrt((double)ex * ex + (double)ey * ey));
                m_cViewport.DrawEllipse(m_ptLastPress, SIZE{nRadius, nRadius * 3 / 4}, CGAMEAREA_SELECTION_COLOR);
            }
        }
        // The party's status marks over their heads.
        const BYTE nMembers = m_nPartyMembers == 255 ? 0 : std::min<BYTE>(m_nPartyMembers, 6);
        for (BYTE nSlot = 0; nSlot < nMembers; ++nSlot) {
            const LONG nId = pGame->m_aCharacterIds[nSlot];
            if (nId == -1)
                continue;
            CGameObject* pObject = Share(pGame->GetObjectArray(), nId, CGameObjectArray::THREAD_SYNCH);
            if (pObject == nullptr)
                continue;
            if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject))
                pSprite->RenderLocator(this, pMode, (int)nSurface);
            pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_SYNCH, -1);
        }
    }
    // The first frame drawn ends the settling and starts the clock.
    if (m_nSettleTicks > 0) {
        // A paused world screen holds the clock stopped.
        const CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
        if (pWorld == nullptr || !pWorld->m_bPaused)
            pGame->m_worldTime.StartTime();
        m_nSettleTicks = 0;
    }
    m_renderLock.Unlock();
    m_listLock.Unlock();
}

void CGameArea::PlayRandomCreatureSound()
{
    COrvGame* pGame = m_pGame;
    if (pGame == nullptr || m_sortedFront.IsEmpty())
        return;
    std::vector<LONG> aIds = IdsOf(m_sortedFront);
    const LONG nId = aIds[(size_t)CrtRand() % aIds.size()];
    CGameObject* pObject = nullptr;
    BYTE nResult;
    do {
        nResult = pGame->GetObjectArray().GetDeny(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
    } while (nResult == CGameObjectArray::SHARED);
    if (nResult != CGameObjectArray::SUCCESS)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->StrikeReaction();
    pGame->GetObjectArray().FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}
