// The area a party starts in. A new game takes the area, the points and the facings from the
// rule tables; a machine joining a session takes the area its settings name and puts each
// character without a position on the open cell nearest the stored position. A character
// that stands somewhere already keeps its place. Update thread, while the start or join
// screen waits.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "platform/Threads.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr BYTE STARTAREA_STATUS_READY = 1;
constexpr DWORD STARTAREA_FLAG_LIST = 0x800; // the animation's own list, not the front one
constexpr int STARTAREA_PRIORITY_TIME_CRITICAL = 15;
constexpr LONG STARTAREA_CELL_WIDTH = 16;
constexpr LONG STARTAREA_CELL_HEIGHT = 12;

// A start point the tables or the session give lies inside the area, or its characters
// would stand where nothing can reach them.
POINT ClampToArea(const CGameArea& area, POINT pt)
{
    pt.x = std::clamp<LONG>(pt.x, 0, std::max<LONG>(area.m_nWidth - 1, 0));
    pt.y = std::clamp<LONG>(pt.y, 0, std::max<LONG>(area.m_nHeight - 1, 0));
    return pt;
}

// The sound service runs time-critical while a character enters the area, when music plays,
// so that the placement's work does not break the music. Best effort: what could not be
// raised is not restored.
class CStartAreaSoundPriority {
public:
    CStartAreaSoundPriority()
    {
        if (g_pTarsenSarnic == nullptr || g_pTarsenSarnic->m_hSoundThread == nullptr)
            return;
        m_hThread = g_pTarsenSarnic->m_hSoundThread;
        m_nPriority = GetThreadPriority(m_hThread);
        if (GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_VOLUME_MUSIC, 0,
                                  g_pTarsenSarnic->GetIniFileName()) != 0)
            m_bRaised = SetThreadPriority(m_hThread, STARTAREA_PRIORITY_TIME_CRITICAL);
    }
    ~CStartAreaSoundPriority()
    {
        if (m_bRaised)
            SetThreadPriority(m_hThread, m_nPriority);
    }
    CStartAreaSoundPriority(const CStartAreaSoundPriority&) = delete;
    CStartAreaSoundPriority& operator=(const CStartAreaSoundPriority&) = delete;

private:
    HANDLE m_hThread = nullptr;
    int m_nPriority = 0;
    BOOL m_bRaised = FALSE;
};

} // namespace

BOOL COrvGame::EnterStartArea(BOOL bProgress)
{
    CResRef area;
    POINT ptStart{0, 0};
    m_cRuleTables.GetStartArea(area, ptStart);
    if (!m_bNewGame)
        area = CResRef(m_cMultiplayerSettings.GetAreaName());
    CGameArea* pArea = LoadArea(area, 0, FALSE, bProgress ? 1 : 0);
    if (pArea == nullptr) {
        CString sLine;
        sLine.Format("The start area \"%s\" does not load: the game cannot start", (LPCSTR)area.FormatResRef());
        SnReport(__LINE__, __FILE__, sLine);
        return FALSE;
    }
    m_pVisibleArea = pArea;
    if (m_bNewGame) {
        const POINT pt = ClampToArea(*pArea, ptStart);
        const RECT& rView = pArea->m_cViewport.GetViewportRect();
        pArea->m_cViewport.SetViewPosition(pt.x - (rView.right - rView.left) / 2, pt.y - (rView.bottom - rView.top) / 2,
                                           TRUE);
    }
    const BOOL bHosting = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen() &&
                          g_pTarsenSarnic->cNetwork.GetSessionHosting();
    const BOOL bSession = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = m_aCharacterSlots[nSlot];
        if (nId == -1 || (bHosting && m_cMultiplayerSettings.GetCharacterStatus(nSlot) != STARTAREA_STATUS_READY))
            continue;
        CGameObject* pObject = nullptr;
        if (m_cObjectArray.GetDeny(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
            continue;
        CGameSprite* pSprite = pObject->GetObjectType() == CGameObject::TYPE_SPRITE ? static_cast<CGameSprite*>(pObject)
                                                                                      : nullptr;
        if (pSprite == nullptr) {
            m_cObjectArray.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            continue;
        }
        if (nSlot == 0 && m_nReputation < 0)
            m_nReputation = (SHORT)std::clamp<LONG>(
                (LONG)m_cRuleTables.GetStartingReputation(pSprite->m_baseTypeAI.m_nAlignment) * 10, 10, 200);
        POINT pt = pSprite->m_pos;
        SHORT nFacing = -1;
        if (pt.x == -1 && pt.y == -1) {
            if (m_bNewGame) {
                m_cRuleTables.GetStartPosition(pt, nSlot);
                pt = ClampToArea(*pArea, pt);
                nFacing = (SHORT)m_cRuleTables.GetStartOrientation(nSlot);
            } else if (bSession) {
                const POINT ptStored = ClampToArea(*pArea, m_cMultiplayerSettings.GetAreaPosition());
                const POINT cell = pArea->m_search.GetNearestOpenSquare(
                    POINT{ptStored.x / STARTAREA_CELL_WIDTH, ptStored.y / STARTAREA_CELL_HEIGHT},
                    pSprite->GetTerrainTable(), pSprite->GetPersonalSpace(), -1);
                pt = POINT{cell.x * STARTAREA_CELL_WIDTH, cell.y * STARTAREA_CELL_HEIGHT};
            }
            if (pt.x != -1 || pt.y != -1) {
                m_bAddingToArea = 1;
                {
                    CStartAreaSoundPriority priority;
                    if (pSprite->GetArea() != nullptr)
                        pSprite->RemoveFromArea();
                    const BYTE nList = (pSprite->m_dwCreatureFlags & STARTAREA_FLAG_LIST) != 0 &&
                                               pSprite->m_animation != nullptr
                                           ? pSprite->m_animation->GetListType()
                                           : CGameObject::LIST_FRONT;
                    pSprite->AddToArea(pArea, pt, 0, nList);
                    if (m_bNewGame && nFacing >= 0)
                        pSprite->SetDirection(nFacing);
                }
                m_currentArea = pArea->m_resRef;
                m_nCurrentAreaValue = -1;
                m_bAddingToArea = 0;
                LogPrintf("EnterStartArea: slot %d at (%d, %d) in %s\n", nSlot, (int)pt.x, (int)pt.y,
                          (LPCSTR)pArea->m_resRef.FormatResRef());
            }
        }
        m_cObjectArray.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    if (m_aCharacterSlots[0] != -1)
        SetCharacterTokens(m_aCharacterSlots[0]);
    return TRUE;
}
