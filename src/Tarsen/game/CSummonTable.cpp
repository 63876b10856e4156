// The summon table lives from its first use to the game object's end. Every machine keeps
// the same entries: the machine that controls a summon changes its entry and tells the
// others through the summon messages, which change theirs by ids.
#include "Include/TarsenGlobals.h"
#include "Tarsen/game/CSummonTable.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/messages/CMessageMarkSearchMap.h"
#include "Tarsen/messages/CMessageRemoveSummon.h"
#include "Tarsen/messages/CMessageUnsummon.h"
#include "Tarsen/projectiles/CProjectile.h"

namespace {

// AddEntry takes only summoners with this allegiance, so a summon by any other creature never uses
// up an entry.
constexpr BYTE SUMMONTABLE_ALLEGIANCE_PARTY = 2;
constexpr BYTE SUMMONTABLE_ALLEGIANCE_ALLY = 4;

// One id alone does not make an entry occupied. RestoreFromCreature fills the two ids from two
// different creatures, so an entry can be half filled for a while; GetCount leaves it out, and
// AddEntry treats it as free.
BOOL SummonTableOccupied(const CSummonTableEntry& entry)
{
    return entry.nSummonId != 0 && entry.nSummonerId != 0;
}

} // namespace

CSummonTable* CSummonTable::s_pInstance = nullptr;

CSummonTable& CSummonTable::GetInstance()
{
    // The table is made on demand, so callers never meet a null table, and asking after
    // DestroyInstance starts a new, empty one.
    if (s_pInstance == nullptr)
        s_pInstance = new CSummonTable;
    return *s_pInstance;
}

void CSummonTable::DestroyInstance()
{
    delete s_pInstance;
    // Without the null, the next GetInstance would hand out the deleted table.
    s_pInstance = nullptr;
}

BOOL CSummonTable::CanAddSummon(CGameSprite* pCaster)
{
    // A null caster, or one outside the party's side, is answered before GetInstance, so this
    // check alone does not create the table.
    if (pCaster == nullptr || pCaster->GetAIType().m_nEnemyAlly != SUMMONTABLE_ALLEGIANCE_PARTY)
        return TRUE;
    // With five entries occupied 5 + 1 <= 6 holds and one more summon fits; with six, 7 <= 6
    // fails.
    return GetInstance().GetCount() + 1 <= CSUMMONTABLE_ENTRIES;
}

BOOL CSummonTable::CanAddSummonFor(CGameSprite* pCaster, CGameSprite* pCreature)
{
    if (!CanAddSummon(pCaster))
        return FALSE;
    // Find compares summoned ids only, so a creature that appears in the table just as a summoner
    // does not block. A null creature leaves the answer to the count alone.
    return pCreature == nullptr || GetInstance().Find(pCreature->GetId()) == nullptr;
}

int CSummonTable::GetCount() const
{
    int nUsed = 0;
    for (const CSummonTableEntry& entry : m_aEntries)
        if (SummonTableOccupied(entry))
            ++nUsed;
    return nUsed;
}

std::vector<LONG> CSummonTable::GetSummonedCreatures() const
{
    std::vector<LONG> aIds;
    for (const CSummonTableEntry& entry : m_aEntries)
        if (SummonTableOccupied(entry))
            aIds.push_back(entry.nSummonId);
    return aIds;
}

void CSummonTable::Clear()
{
    for (CSummonTableEntry& entry : m_aEntries)
        entry = CSummonTableEntry();
}

CSummonTableEntry* CSummonTable::Find(LONG nSummonId)
{
    // Empty entries hold 0 as their summoned id, so a search for 0 would return the first empty
    // entry as if it were a match.
    if (nSummonId == 0 || nSummonId == -1)
        return nullptr;
    // The summoner id is not looked at, so an entry still waiting for its summoner after a load is
    // found too.
    for (CSummonTableEntry& entry : m_aEntries)
        if (entry.nSummonId == nSummonId)
            return &entry;
    return nullptr;
}

BOOL CSummonTable::AddEntry(LONG nSummonId, LONG nSummonerId, BYTE nSummonerAllegiance, BYTE nKind)
{
    // Refusing 0 and -1 here keeps the rule that a stored id is either 0 for empty or a real
    // object id.
    if (nSummonerAllegiance != SUMMONTABLE_ALLEGIANCE_PARTY || nSummonId == 0 || nSummonId == -1 ||
        nSummonerId == 0 || nSummonerId == -1)
        return FALSE;
    for (CSummonTableEntry& entry : m_aEntries) {
        if (!SummonTableOccupied(entry)) {
            // All three fields are written, so nothing of the entry's former use remains.
            entry.nSummonId = nSummonId;
            entry.nSummonerId = nSummonerId;
            entry.nFlags = nKind;
            return TRUE;
        }
    }
    return FALSE;
}

void CSummonTable::AddSummon(CGameSprite* pSummoner, CGameSprite* pSummoned)
{
    // The result of AddEntry is dropped: with a full table the creature simply has no entry, and a
    // later Unsummon of it returns FALSE.
    if (pSummoner != nullptr && pSummoned != nullptr)
        AddEntry(pSummoned->GetId(), pSummoner->GetId(), pSummoner->GetAIType().m_nEnemyAlly, 0);
}

void CSummonTable::AddKeptSummon(CGameSprite* pSummoner, CGameSprite* pSummoned)
{
    if (pSummoner != nullptr && pSummoned != nullptr)
        AddEntry(pSummoned->GetId(), pSummoner->GetId(), pSummoner->GetAIType().m_nEnemyAlly, 1);
}

BOOL CSummonTable::Unsummon(CGameSprite* pCreature)
{
    CSummonTableEntry* pEntry = pCreature != nullptr ? Find(pCreature->GetId()) : nullptr;
    if (pEntry == nullptr || pEntry->nFlags != 0)
        return FALSE;
    *pEntry = CSummonTableEntry();
    // Id and position are taken once, so the local visual and the messages to the peers name the
    // same creature and point.
    const LONG nId = pCreature->GetId();
    const POINT pt = pCreature->m_pos;
    // The machine that controls the summon tells the others; one applying a peer's dismissal
    // does not echo it back.
    const BOOL bSession = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
    // Outside a session bTell is TRUE as well, so the projectile message is queued there too; the
    // search map message below also needs an open session.
    const BOOL bTell = !bSession || pCreature->IsLocallyControlled();
    CProjectile* pVisual = CProjectile::CreateEffectProjectile(CSUMMONTABLE_UNSUMMON_VISUAL);
    if (bTell)
        QueueMessageOrDrop(new CMessageFireProjectile(
              (WORD)(CPROJECTILE_LAST_VISUAL_GAP + CSUMMONTABLE_UNSUMMON_VISUAL), -1, pt, 0, nId, 0));
    // Only a creature in an area can show the visual. Without an area nothing takes the projectile
    // over, so it is deleted here.
    if (pVisual != nullptr) {
        if (pCreature->GetArea() != nullptr)
            pVisual->Fire(pCreature->GetArea(), nId, -1, pt.x, pt.y, 0, 0);
        else
            delete pVisual;
    }
    pCreature->MarkSearchMap(FALSE);
    if (bSession && bTell)
        QueueMessageOrDrop(new CMessageMarkSearchMap(1, nId, nId));
    // The creature is only flagged, not deleted, so a caller such as UnsummonAllOf can still
    // release its hold on the object afterwards.
    pCreature->m_bRemoveOnNextUpdate = 1;
    return TRUE;
}

int CSummonTable::RemoveCreature(LONG nSummonId)
{
    CSummonTableEntry* pEntry = Find(nSummonId);
    if (pEntry == nullptr)
        return -1;
    // The kind is copied first because emptying the entry resets it to 0. A kind 0 entry is
    // reported but left in place, since Unsummon is what empties it.
    const int nKind = pEntry->nFlags;
    if (nKind == 1)
        *pEntry = CSummonTableEntry();
    return nKind;
}

// Each summon goes through both Unsummon and RemoveCreature, and the kind decides which one acts.
// For a sprite of kind 0, Unsummon empties the entry and RemoveCreature then finds none; for kind
// 1, Unsummon returns FALSE and RemoveCreature empties it.
void CSummonTable::UnsummonAllOf(CGameSprite* pSummoner)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pSummoner == nullptr || pGame == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (CSummonTableEntry& entry : m_aEntries) {
        if (entry.nSummonerId != pSummoner->GetId() || entry.nSummonId == 0)
            continue;
        // Unsummon and RemoveCreature may reset this very entry, so the id is copied before they
        // run; the messages and FreeDeny still need it.
        const LONG nSummonId = entry.nSummonId;
        CGameObject* pObject = nullptr;
        // An object that cannot be held keeps its entry, and no message is queued for it.
        if (objects.GetDeny(nSummonId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
            continue;
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
            Unsummon(static_cast<CGameSprite*>(pObject));
        QueueMessageOrDrop(new CMessageUnsummon(nSummonId, nSummonId, nSummonId));
        RemoveCreature(nSummonId);
        QueueMessageOrDrop(new CMessageRemoveSummon(nSummonId, nSummonId, nSummonId));
        objects.FreeDeny(nSummonId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

void CSummonTable::StoreInCreatures()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // A creature that cannot be had is passed over: the later entries still reach their
    // creatures, or a save would lose every summon after the first busy one.
    const auto Store = [&](LONG nId, DWORD nAt, BYTE nValue, DWORD nKindAt, BYTE nKind) {
        CGameObject* pObject = nullptr;
        if (objects.GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
            return;
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
            CCreatureFileBaseStats& base = static_cast<CGameSprite*>(pObject)->m_baseStats;
            base.SetU8(nAt, nValue);
            // Offset 0 means there is no kind byte to write, as in the call for summoners.
            if (nKindAt != 0)
                base.SetU8(nKindAt, nKind);
        }
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    };
    for (int i = 0; i < CSUMMONTABLE_ENTRIES; ++i) {
        const CSummonTableEntry& entry = m_aEntries[i];
        // The two ids are tested separately, so a half-filled entry still saves the half it has.
        // The number saved is the index plus one, which leaves 0 to mean not summoned: entry 0
        // saves 1, entry 5 saves 6.
        if (entry.nSummonId != 0)
            Store(entry.nSummonId, CCreatureFileBaseStats::SUMMON_SLOT, (BYTE)(i + 1), CCreatureFileBaseStats::SUMMON_FLAG,
                  entry.nFlags);
        // A summoner has one byte for each entry, so it can own several: the summoner of entries 0
        // and 3 gets a 1 in bytes 0 and 3.
        if (entry.nSummonerId != 0)
            Store(entry.nSummonerId, CCreatureFileBaseStats::SUMMONERS + (DWORD)i, 1, 0, 0);
    }
}

// The summoned creature and its summoner restore their halves independently, so they may enter in
// either order; the entry counts as occupied once both have come.
void CSummonTable::RestoreFromCreature(CGameSprite* pCreature)
{
    if (pCreature == nullptr)
        return;
    CCreatureFileBaseStats& base = pCreature->m_baseStats;
    const BYTE nSlot = base.U8(CCreatureFileBaseStats::SUMMON_SLOT);
    if (nSlot != 0) {
        const BYTE nKind = base.U8(CCreatureFileBaseStats::SUMMON_FLAG) > 0 ? 1 : 0;
        // The saved bytes are cleared even when the slot turns out to be past the table, so they
        // are not applied again the next time the creature comes through here.
        base.SetU8(CCreatureFileBaseStats::SUMMON_SLOT, 0);
        base.SetU8(CCreatureFileBaseStats::SUMMON_FLAG, 0);
        // The slot comes from creature data: one past the table changes no entry.
        if (nSlot <= CSUMMONTABLE_ENTRIES) {
            // The saved number is the index plus one, so slot 3 is entry 2. The summoner id is
            // left alone, because the summoner may have filled it already.
            CSummonTableEntry& entry = m_aEntries[nSlot - 1];
            entry.nSummonId = pCreature->GetId();
            entry.nFlags = nKind;
            if (COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr)
                pGame->AddPartySummon(pCreature->GetId());
            CAIObjectType typeAI = pCreature->GetAIType();
            typeAI.m_nEnemyAlly = SUMMONTABLE_ALLEGIANCE_ALLY;
            pCreature->SetAIType(typeAI, FALSE);
            pCreature->m_baseTypeAI.m_nEnemyAlly = SUMMONTABLE_ALLEGIANCE_ALLY;
            // Only a kind 0 summon also takes the ally type as its default type; a kind 1 summon
            // keeps the default it came with.
            if (nKind == 0)
                pCreature->m_defaultTypeAI = pCreature->m_baseTypeAI;
        }
    }
    // This runs for summoned creatures too, since one creature can be both a summon and a
    // summoner.
    for (int i = 0; i < CSUMMONTABLE_ENTRIES; ++i) {
        if (base.U8(CCreatureFileBaseStats::SUMMONERS + (DWORD)i) == 0)
            continue;
        m_aEntries[i].nSummonerId = pCreature->GetId();
        base.SetU8(CCreatureFileBaseStats::SUMMONERS + (DWORD)i, 0);
    }
}
