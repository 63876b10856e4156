/*
 * Brings a dead creature back and renews the equipment of dead and living alike. ApplyEffect first
 * looks up a character animation, and without one nothing is changed. Revive then obtains a
 * leader, clears the death states, moves the creature if needed and calls StandUp. A busy leader
 * stops Revive before its first change, so the whole effect can be tried again.
 */
#include "Tarsen/effects/CGameEffectResurrect.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectDestroyWeapon.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageSetVisibility.h"

namespace {

constexpr DWORD STATE_PETRIFIED = 0x80;
constexpr DWORD STATE_DEAD = 0x800;
// The mask comes to 0xFC0 and includes the petrified bit, so clearing it lifts stone as well as
// death.
constexpr DWORD STATES_OF_DEATH = 0x800 | 0x400 | 0x200 | 0x100 | 0x80 | 0x40;
constexpr DWORD KIND_STONE_TO_FLESH = 43;
constexpr WORD OPCODE_PORTRAIT_ICON = 142;
constexpr LONG ICON_STONE = 71;
constexpr WORD OPCODE_PERIODIC_EVENT = 416;
constexpr WORD SEQUENCE_STAND_UP = 7;

} // namespace

// The character animation of the gender, race and best class: 0x6000 | class | race |
// gender; FALSE for one the lists lack.
BOOL CGameEffectResurrect::CharacterAnimation(CGameSprite* pSprite, WORD* pnId)
{
    // Each part of the id fills its own bits: gender 2, race 4 and best class 2 give 0x6000,
    // 0x300, 0x2 and 0x10, together 0x6312. The output is written only on success.
    const CAIObjectType& type = pSprite->GetAIType();
    WORD nGender = 0;
    switch (type.m_nGender) {
    case 1: nGender = 0x00; break;
    case 2: nGender = 0x10; break;
    default: return FALSE;
    }
    WORD nRace = 0;
    switch (type.m_nRace) {
    case 1: nRace = 0; break;
    case 2: case 3: nRace = 1; break;
    case 4: nRace = 2; break;
    case 5: nRace = 3; break;
    case 6: nRace = 4; break;
    case 7: nRace = 5; break;
    default: return FALSE;
    }
    WORD nClass = 0;
    switch (pSprite->m_derivedStats.GetBestClass()) {
    case 1: case 5: case 6: case 7: case 8: nClass = 0x100; break;
    case 2: case 9: nClass = 0x300; break;
    case 3: case 4: nClass = 0x000; break;
    case 10: case 11: nClass = 0x200; break;
    default: return FALSE;
    }
    *pnId = (WORD)(0x6000 | nClass | nRace | nGender);
    return TRUE;
}

// Runs the same lookup as ApplyEffect and drops the id, so the two agree on who has an animation.
// It does not test for petrification.
BOOL CGameEffectResurrect::CanRaise(CGameSprite* pSprite)
{
    WORD nUnused = 0;
    return CharacterAnimation(pSprite, &nUnused);
}

LONG CGameEffectResurrect::ApplyEffect(CGameSprite* pSprite)
{
    const DWORD dwSnapshot = pSprite->m_derivedStatsSnapshot.m_generalState;
    WORD nAnimation = 0;
    // Petrified creatures are raised only by kind 43. A snapshot of 0x880 with param2 0 ends the
    // effect here, with the creature still dead.
    if (((dwSnapshot & STATE_PETRIFIED) != 0 && m_param2 != KIND_STONE_TO_FLESH) ||
        !CharacterAnimation(pSprite, &nAnimation)) {
        m_done = TRUE;
        return 1;
    }
    if ((dwSnapshot & STATE_DEAD) != 0 && !Revive(pSprite, nAnimation, dwSnapshot))
        return 0; // the leader is busy: nothing changed, the next pass tries again
    if (COrvGame* pGame = Game()) {
        const SHORT nSlot = (SHORT)pGame->GetPartySlot(pSprite->GetId());
        if (nSlot != -1)
            pGame->RefreshPortrait(nSlot, TRUE);
    }
    // The living reach this point too, since only the dead go through Revive.
    pSprite->ReequipAllItems();
    CGameEffectDestroyWeapon::DestroySlotItem(pSprite, CGameEffectDestroyWeapon::SLOT_SUMMONED);
    pSprite->EquipAll(TRUE);
    if (pSprite->IsLocallyControlled())
        pSprite->m_bRecordRefresh = TRUE;
    m_done = TRUE;
    return 1;
}

BOOL CGameEffectResurrect::Revive(CGameSprite* pSprite, WORD nAnimation, DWORD dwSnapshot)
{
    // The leader is had first, so a busy one leaves the creature as it was.
    COrvGame* pGame = Game();
    CGameObject* pLeader = nullptr;
    LONG nLeader = m_sourceId;
    SourceAnswer nAnswer = ShareSource(nLeader, &pLeader);
    // The effect's source serves as leader only if it is a living creature. Otherwise its share is
    // given back before the active party leader is asked for, because pLeader and nLeader are
    // about to be reused.
    if (nAnswer == SOURCE_HELD &&
        (pLeader->GetObjectType() != CGameObject::TYPE_SPRITE || IsDeadState(static_cast<CGameSprite*>(pLeader)))) {
        FreeSource(nLeader);
        pLeader = nullptr;
        nAnswer = SOURCE_GONE;
    }
    if (nAnswer == SOURCE_GONE && pGame != nullptr) {
        nLeader = pGame->GetActiveLeader();
        nAnswer = ShareSource(nLeader, &pLeader);
    }
    // This must stay ahead of the first write to the creature, since FALSE promises the caller
    // that nothing has changed.
    if (nAnswer == SOURCE_BUSY)
        return FALSE;

    pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::INACTIVE, 0);
    if ((dwSnapshot & STATE_PETRIFIED) != 0)
        Remove(pSprite, OPCODE_PORTRAIT_ICON, ICON_STONE);
    pSprite->m_baseStats.SetU32(CCreatureFileBaseStats::ANIMATION_ID, nAnimation);
    ClearState(pSprite, STATES_OF_DEATH);
    Remove(pSprite, OPCODE_PERIODIC_EVENT);

    CGameArea* pLeaderArea = pLeader != nullptr ? pLeader->GetArea() : nullptr;
    // Without a leader, or in the leader's own area, the creature rises where it lies. In other
    // cases it moves only if the leader has an area.
    const BOOL bInPlace = pLeader == nullptr || pSprite->GetArea() == pLeaderArea ||
                          (pLeaderArea == nullptr && pSprite->GetArea() == nullptr &&
                           (pGame == nullptr || pGame->GetPartySlot(pSprite->GetId()) == -1));
    if (!bInPlace && pLeaderArea != nullptr) {
        if (pSprite->GetArea() != nullptr)
            pSprite->RemoveFromArea();
        // Search squares are 16 by 12 units. A leader at (100, 50) gives square (6, 4), and if
        // that one is open the creature is placed at its centre, (104, 54).
        const POINT ptLeader = pLeader->m_pos;
        const POINT cell = pLeaderArea->m_search.GetNearestOpenSquare(
            POINT{ptLeader.x / 16, ptLeader.y / 12}, pSprite->GetTerrainTable(), pSprite->GetPersonalSpace(), -1);
        pSprite->AddToArea(pLeaderArea, POINT{cell.x * 16 + 8, cell.y * 12 + 6}, 0, CGameObject::LIST_FRONT);
    }
    StandUp(pSprite, nAnimation);
    // The leader's position is read again here, so the share may be freed only after this step.
    if (!bInPlace && pLeaderArea != nullptr)
        pSprite->SetDirection(pSprite->GetDirectionToPoint(pLeader->m_pos));
    if (nAnswer == SOURCE_HELD)
        FreeSource(nLeader);
    pSprite->m_nHitPoints = 1;
    return TRUE;
}

void CGameEffectResurrect::StandUp(CGameSprite* pSprite, WORD nAnimation)
{
    // The animation is replaced before the sequence is set, so that the new figure is the one that
    // stands up.
    pSprite->m_bColorRangesChanged = TRUE;
    ReplaceAnimation(pSprite, nAnimation);
    if (pSprite->GetArea() != nullptr)
        pSprite->MoveToFrontList();
    pSprite->SetSequence(SEQUENCE_STAND_UP);
    // GetAIType's result is copied, changed and written back through SetAIType; the default and
    // base types get the same General, so all three agree.
    CAIObjectType type = pSprite->GetAIType();
    type.m_nGeneral = 1;
    pSprite->SetAIType(type, FALSE);
    pSprite->m_defaultTypeAI.m_nGeneral = 1;
    pSprite->m_baseTypeAI.m_nGeneral = 1;
    if (pSprite->IsLocallyControlled() && g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetVisibility(1, pSprite->GetId(), pSprite->GetId()), FALSE);
}
