// The creature in its area: entering and leaving it (footprint, viewer slot, the area's
// counters, its loop sound, the summon table), the variables its death sets on the session's
// host, each mirrored to the other players by a set-variable message, and the damage splash.
// In a session the peers hear of an entry (its location record and, from the controlling
// machine, its whole state) and of a global creature's leaving, except while the game builds
// or moves its world, which the peers learn of by other messages.
// A creature that leaves the game inside an area's pass over its objects is deleted when the
// pass ends, never while the pass still holds it.
#include "Tarsen/creatures/CGameSprite.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSpawnFile.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameMarkerList.h"
#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageMarkSearchMap.h"
#include "Tarsen/messages/CMessageSetVariable.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD CGAMESPRITE_TEAM_ENEMY_BIT = 0x200000; // the mask names enemy teams 0-20
constexpr int CGAMESPRITE_TEAMS = 21;
constexpr int CGAMESPRITE_DEATH_NAME_BYTES = 32;
constexpr DWORD CGAMESPRITE_AREA_SILENT = 0x1000; // no loop sound

BOOL AreaSessionOpen()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

// The game loads or starts a game, loads an area, moves creatures between areas, or applies a
// peer's change: the peers learn of those entries and exits otherwise.
BOOL AreaChangeQuiet(const COrvGame& game)
{
    return game.m_bInLoadingGame != 0 || game.m_bInLoadGame != 0 || game.m_bInLoadArea != 0 ||
           game.m_bLoadingArea != 0 || game.m_bMovingCreatures != 0 || game.m_bSuppressStateBroadcast != 0;
}

// The peers build their copy of a creature from where it stands; they drop the record of one
// they already know.
void SendLocationRecord(CGameSprite& sprite)
{
    BYTE aRecord[CGAMESPRITE_LOCATION_BYTES];
    DWORD nSize = 0;
    sprite.MarshalLocation(aRecord, nSize);
    g_pTarsenSarnic->m_cTarsenMessage.SendObjectAdd(sprite.GetId(), CGameObject::TYPE_SPRITE, aRecord, nSize);
}

// The whole state from the controlling machine: the footprint record starts again, so the
// message carries it as new.
void QueueWholeState(CGameSprite& sprite)
{
    sprite.m_footprint.Reset();
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageChangeArea(&sprite, sprite.GetId(), sprite.GetId()),
                                                        FALSE);
}

// Sets (bAdd: raises by one) the global, making it when missing, and tells the other
// players its new value under that scope.
void SetGlobal(COrvGame& game, const CString& sName, BOOL bAdd, const CString& sScope, LONG nId)
{
    CVariable* pVariable = game.GetVariables()->Find(sName);
    LONG nValue = 1;
    if (pVariable != nullptr) {
        nValue = bAdd ? pVariable->m_intValue + 1 : 1;
        pVariable->m_intValue = nValue;
    } else {
        CVariable variable;
        variable.SetName(sName);
        variable.m_intValue = 1;
        game.GetVariables()->Add(&variable);
    }
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
        new CMessageSetVariable(sScope, sName, nValue, CMessageSetVariable::MODE_SET, 0, nId, nId), FALSE);
}

// A name field of the base statistics: at most its 32 bytes, trimmed.
CString DeathName(const BYTE* pField)
{
    char szName[CGAMESPRITE_DEATH_NAME_BYTES + 1] = {};
    memcpy(szName, pField, CGAMESPRITE_DEATH_NAME_BYTES);
    CString sName(szName);
    sName.Trim();
    return sName;
}

} // namespace

DWORD CGameSprite::SetTeamEnemyVariables()
{
    const DWORD dwMask = m_dwTeamMask;
    COrvGame* pGame = Game();
    if (pGame == nullptr || (dwMask & CGAMESPRITE_TEAM_ENEMY_BIT) == 0 || dwMask == CGAMESPRITE_TEAM_ENEMY_BIT)
        return dwMask;
    const CString sScope = m_pArea != nullptr ? m_pArea->m_resRef.FormatResRef() : CString();
    for (int i = 0; i < CGAMESPRITE_TEAMS; ++i) {
        if ((dwMask & (1u << i)) == 0)
            continue;
        CString sName;
        sName.Format("TEAM_%d_ENEMY", i);
        SetGlobal(*pGame, sName, FALSE, sScope, m_id);
    }
    return dwMask;
}

void CGameSprite::SetDeathVariables()
{
    LeaveBumpedState();
    LeaveSeenEnemyCount();
    LeaveDarkvisionCount();
    COrvGame* pGame = Game();
    // Only the session's host sets them; the others hear of it by message.
    if (pGame == nullptr ||
        (g_pTarsenSarnic->cNetwork.GetSessionOpen() && !g_pTarsenSarnic->cNetwork.GetSessionHosting()))
        return;
    const CString sFirst = DeathName(m_baseStats.m_aBytes + CCreatureFileBaseStats::DEATH_VARIABLE_1);
    CString sSecond = DeathName(m_baseStats.m_aBytes + CCreatureFileBaseStats::DEATH_VARIABLE_2);
    const CString sGlobal("GLOBAL");
    if (m_baseStats.U8(CCreatureFileBaseStats::DEATH_VARIABLE_SWITCH) != 0)
        SetGlobal(*pGame, GetScriptNameText() + "_DEAD", FALSE, sGlobal, m_id);
    SetTeamEnemyVariables();
    if (m_baseStats.U8(CCreatureFileBaseStats::KILL_COUNT_SWITCH) != 0) {
        const char* pszRace = GetRaceName(m_typeAI.m_nRace);
        SetGlobal(*pGame, CString("KILL_") + (pszRace != nullptr ? pszRace : "") + "_CNT", TRUE, sGlobal, m_id);
    }
    if (!sFirst.IsEmpty())
        SetGlobal(*pGame, sFirst, FALSE, sGlobal, m_id);
    if (sSecond.IsEmpty())
        return;
    sSecond.MakeUpper();
    const int nColon = sSecond.Find(':');
    const CString aParts[2] = {nColon >= 0 ? sSecond.Left(nColon) : CString(),
                               nColon >= 0 ? sSecond.Mid(nColon + 1) : sSecond};
    for (const CString& sPart : aParts)
        if (!sPart.IsEmpty())
            SetGlobal(*pGame, sPart, TRUE, sGlobal, m_id);
}

void CGameSprite::LeaveBumpedState()
{
    if (m_bBumped) {
        m_bBumped = 0;
        m_bumpedFromCell = POINT{-1, -1};
    }
}

void CGameSprite::LeaveSeenEnemyCount()
{
    if (!m_bCountedAsSeenEnemy)
        return;
    m_bCountedAsSeenEnemy = FALSE;
    if (m_pArea != nullptr && m_pArea->m_nSeenEnemies > 0)
        --m_pArea->m_nSeenEnemies;
}

void CGameSprite::LeaveDarkvisionCount()
{
    if (m_bInDarkness == 0)
        return;
    m_bInDarkness = 0;
    if (m_pArea != nullptr && m_pArea->m_nDarkvisionCount > 0)
        --m_pArea->m_nDarkvisionCount;
}

void CGameSprite::MarkPlacement()
{
    switch (m_listType) {
    case LIST_FRONT:
        if (IsPresent() && IsActive()) {
            CGameMarkerList::AddToAreaList(m_pArea, m_id);
            MarkSearchMap(TRUE);
        }
        break;
    case LIST_BACK:
        if (IsPresent())
            m_pArea->SetCellOccupied(m_pos);
        break;
    case LIST_TOP:
        break; // in flight: no mark
    default:
        SnAssert(__LINE__, __FILE__, "FALSE", nullptr);
    }
}

void CGameSprite::ClearPlacement(BOOL bTestInactive)
{
    switch (m_listType) {
    case LIST_FRONT:
        // Its id has left the marker list as the creature began to leave.
        if (IsPresent() && (!bTestInactive || m_baseStats.U8(CCreatureFileBaseStats::INACTIVE) == 0))
            MarkSearchMap(FALSE);
        break;
    case LIST_BACK:
        if (!IsPresent())
            break;
        if ((m_derivedStateFlags & 1) != 0)
            MarkSearchMap(FALSE);
        else
            m_pArea->ClearCellOccupied(m_pos);
        break;
    case LIST_TOP:
        break;
    default:
        SnAssert(__LINE__, __FILE__, "FALSE", nullptr);
    }
}

void CGameSprite::StartLoopSound()
{
    if ((m_derivedStateFlags & CGAMESPRITE_AREA_SILENT) != 0 || !FootstepsHeard() || m_animation == nullptr)
        return;
    const CString sName = m_animation->GetMoveSound();
    if (!sName.IsEmpty())
        PlayPositionalSound(m_ambientSound, sName, TRUE);
}

void CGameSprite::TakeViewerSlot(BOOL bLocalOnly)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || pGame->GetPartySlot(m_id) == -1 || m_pArea == nullptr)
        return;
    if (bLocalOnly && !IsLocallyControlled())
        return;
    if (IsActive()) {
        m_viewerPosition = m_pos;
        m_pArea->m_visibility.AddViewer(m_viewerPosition, m_id, m_visibleTerrainTable);
    }
    // 255: not counted yet.
    m_pArea->m_nPartyMembers = m_pArea->m_nPartyMembers == 255 ? 1 : (BYTE)(m_pArea->m_nPartyMembers + 1);
}

void CGameSprite::AddToArea(CGameArea* pNewArea, const POINT& pos, LONG nHeight, BYTE nListType)
{
    CGameAIBase::AddToArea(pNewArea, pos, nHeight, nListType);
    CGameArea* pArea = m_pArea != nullptr ? m_pArea : pNewArea;
    if (m_pArea == nullptr)
        return;
    m_posExact = ExactOf(m_pos);
    m_lastPosition = m_pos;
    m_bRecomputeStats = TRUE;
    if (IsPresent())
        CheckSeenByParty();
    MarkPlacement();
    SetSoundChannels();
    StartLoopSound();
    m_lastAreaRef = m_pArea->m_resRef;
    if (m_bGlobal)
        TakeViewerSlot(FALSE);
    else if (m_bSpawned == 1)
        ++m_pArea->m_nSpawnedCreatures;
    COrvGame* pGame = Game();
    const BOOL bSession = AreaSessionOpen();
    BOOL bAnnounced = FALSE;
    if (pGame != nullptr && !AreaChangeQuiet(*pGame) &&
        (g_pTarsenSarnic == nullptr || g_pTarsenSarnic->m_cTarsenMessage.m_bBuildingRemoteObject == 0)) {
        if (bSession) {
            SendLocationRecord(*this);
            if (IsLocallyControlled())
                QueueWholeState(*this);
        }
        bAnnounced = TRUE;
    }
    if (pArea == nullptr)
        return;
    // A creature the area's spawning makes meanwhile is still news to the peers.
    if (!bAnnounced && bSession && pGame != nullptr && pGame->m_bInLoadingGame == 0 && pGame->m_bInLoadGame == 0 &&
        pArea->m_pSpawnFile != nullptr && pArea->m_pSpawnFile->m_bInProgress)
        SendLocationRecord(*this);
    if (m_baseStats.U8(CCreatureFileBaseStats::INACTIVE) != 0) {
        m_baseStats.SetU8(CCreatureFileBaseStats::INACTIVE, 0);
        MarkSearchMap(TRUE);
        if (bSession)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageMarkSearchMap(1, m_id, m_id), FALSE);
    }
    if (m_baseStats.U8(CCreatureFileBaseStats::REMOVE_ON_UPDATE) != 0)
        m_bRemoveOnNextUpdate = 1;
    if (m_baseStats.U8(CCreatureFileBaseStats::START_RECORDED) == 0) {
        m_baseStats.SetU16(CCreatureFileBaseStats::START_X, (WORD)m_pos.x);
        m_baseStats.SetU16(CCreatureFileBaseStats::START_Y, (WORD)m_pos.y);
        m_baseStats.SetU8(CCreatureFileBaseStats::START_FACING, (BYTE)m_nDirection);
        m_baseStats.SetU8(CCreatureFileBaseStats::START_RECORDED, 1);
    }
    CSummonTable::GetInstance().RestoreFromCreature(this);
}

BOOL CGameSprite::PlaceInArea(CGameArea* pArea, LONG x, LONG y, LONG z, BYTE nListType, POSITION listPos,
                              BYTE bInDarkness)
{
    // The list type comes from the host's frame: another value is refused, not asserted.
    if (pArea == nullptr || nListType > LIST_TOP)
        return FALSE;
    m_pos = POINT{x, y};
    m_posZ = z;
    m_pArea = pArea;
    m_listType = nListType;
    m_posVertList = listPos;
    m_bInDarkness = bInDarkness;
    m_posExact = ExactOf(m_pos);
    m_lastPosition = m_pos;
    if (IsPresent())
        CheckSeenByParty();
    MarkPlacement();
    SetSoundChannels();
    StartLoopSound();
    if (m_bGlobal)
        TakeViewerSlot(TRUE);
    else if (m_bSpawned == 1)
        ++m_pArea->m_nSpawnedCreatures;
    return TRUE;
}

void CGameSprite::LeaveArea(BOOL bWithdrawn)
{
    m_ambientSound.Stop();
    CGameMarkerList::RemoveFromAreaList(m_pArea, m_id);
    CancelSearchRequest();
    if (!bWithdrawn) {
        ClearParticles();
        LeaveBumpedState();
        LeaveSeenEnemyCount();
    }
    LeaveDarkvisionCount();
    COrvGame* pGame = Game();
    if (pGame != nullptr && pGame->GetPartySlot(m_id) != -1 && IsLocallyControlled()) {
        if (IsActive())
            m_pArea->m_visibility.RemoveViewer(m_pos, m_id);
        if (m_pArea->m_nPartyMembers != 255 && m_pArea->m_nPartyMembers != 0)
            --m_pArea->m_nPartyMembers;
    }
    ClearPendingLists();
    ClearPath();
    if (m_bClearAIOnRemove)
        ClearAI(TRUE);
    m_nNewDirection = m_nDirection;
    if (pGame != nullptr)
        pGame->RemovePartySummon(m_id);
    ClearPlacement(!bWithdrawn);
    if (!m_bGlobal && m_bSpawned == 1 && m_pArea->m_nSpawnedCreatures > 0)
        --m_pArea->m_nSpawnedCreatures;
}

void CGameSprite::RemoveFromArea()
{
    if (m_pArea == nullptr)
        return;
    if (m_id != -1)
        m_pArea->GetObjectNameTable()->Remove(GetScriptNameText(), TRUE, m_id);
    LeaveArea(FALSE);
    // The next state message after a move between areas carries every group.
    m_sentState.Reset(TRUE);
    if (m_bGlobal) {
        // A global creature outlives the area and keeps its coordinates without one; the
        // peers hear that it has none, unless the game is going or rebuilding its areas.
        const POINT pos = m_pos;
        CGameObject::RemoveFromArea();
        COrvGame* pGame = Game();
        if (pGame != nullptr && IsLocallyControlled() && AreaSessionOpen() && pGame->m_bInDestroyGame == 0 &&
            pGame->m_bInLoadArea == 0 && pGame->m_bLoadingArea == 0 && pGame->m_bMovingCreatures == 0 &&
            pGame->m_bSuppressStateBroadcast == 0)
            QueueWholeState(*this);
        m_pos = pos;
        return;
    }
    if (!m_bDeleteOnRemove) {
        CGameObject::RemoveFromArea();
        return;
    }
    CGameAIBase::RemoveFromArea(); // deletes the creature: nothing of it may be used after this
}

void CGameSprite::RemoveAndDelete()
{
    if (m_pArea != nullptr)
        LeaveArea(TRUE);
    // The base removal also takes the id out of the area's list, which would otherwise keep
    // an entry with no area behind it.
    if (m_bGlobal) {
        CGameObject::RemoveFromArea();
        return;
    }
    CGameAIBase::RemoveFromArea(); // deletes the creature: nothing of it may be used after this
}
