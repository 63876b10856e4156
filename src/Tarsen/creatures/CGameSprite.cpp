#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CTimerWorld.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/res/CResParsed.h"

CGameSprite::CGameSprite() : m_pLocalVariables(new CGameVariableArray(CGAMESPRITE_LOCAL_VARIABLES))
{
    m_objectType = TYPE_SPRITE;
}

CGameSprite::~CGameSprite()
{
    for (CItem*& pItem : m_equipment.m_items) {
        delete pItem;
        pItem = nullptr;
    }
    delete m_pLocalVariables;
}

int CGameSprite::RemoveItemsFromBags(const CResRef& item, int nCount)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    int nRemoved = 0;
    for (int nSlot = 0; pGame != nullptr && nSlot < CGAMESPRITEEQUIPMENT_SLOTS && nRemoved < nCount; ++nSlot) {
        CItem* pItem = m_equipment.m_items[nSlot];
        if (pItem != nullptr && pItem->GetItemType() == CITEM_TYPE_BAG)
            nRemoved += pGame->RemoveItemsFromBag(pItem->GetResRef(), item, nCount - nRemoved);
    }
    return nRemoved;
}

int CGameSprite::FindEmptySlot(int nFirst, int nLast) const
{
    const int nStep = nFirst <= nLast ? 1 : -1;
    for (int nSlot = nFirst; nSlot >= 0 && nSlot < CGAMESPRITEEQUIPMENT_SLOTS; nSlot += nStep) {
        if (m_equipment.m_items[nSlot] == nullptr)
            return nSlot;
        if (nSlot == nLast)
            break;
    }
    return -1;
}

BOOL CGameSprite::PlaceItem(CItem* pItem, int nSlot)
{
    if (pItem == nullptr || nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS || m_equipment.m_items[nSlot] != nullptr)
        return FALSE;
    m_equipment.m_items[nSlot] = pItem;
    return TRUE;
}

void CGameSprite::SetAIObjectType(const CAIObjectType& typeAI, BOOL bLive, BOOL bStart)
{
    SetAIType(typeAI);
    if (bLive)
        m_liveTypeAI = typeAI;
    if (bStart)
        m_startTypeAI = typeAI;
}

namespace {

// The game's name colours, by a creature's colour index; an index past the table takes the first.
const COLORREF s_aNameColors[] = {0x7B7174, 0x4F7DA2, 0x6ABCED, 0x41A0D3, 0x3C9E4A, 0xB04A3C, 0x9A64C8, 0xD2B04A};

} // namespace

CString CGameSprite::GetName() const
{
    return !m_sName.IsEmpty() ? m_sName : FetchString(m_nNameStrref);
}

COLORREF CGameSprite::GetNameColor() const
{
    return m_nColorIndex < sizeof(s_aNameColors) / sizeof(s_aNameColors[0]) ? s_aNameColors[m_nColorIndex]
                                                                           : s_aNameColors[0];
}

void CGameSprite::Select()
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->GetObjectGame() != nullptr)
        g_pTarsenSarnic->GetObjectGame()->GetGroup()->Add(this);
}

void CGameSprite::Unselect()
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->GetObjectGame() != nullptr)
        g_pTarsenSarnic->GetObjectGame()->GetGroup()->Remove(this);
}

BOOL CGameSprite::CanSeeInvisible()
{
    // Actions 8, 137 and 198 attack or cast at a target that may be invisible.
    const SHORT nAction = m_curAction.m_nActionId;
    return nAction == 8 || nAction == 137 || nAction == 198 || m_bSeeInvisible != 0;
}

namespace {

constexpr DWORD CGAMESPRITE_ACTOR_FLAG_A = 0x2;      // sets flag bit 0x10000
constexpr DWORD CGAMESPRITE_ACTOR_FLAG_B = 0x4;      // sets flag bit 0x20000
constexpr DWORD CGAMESPRITE_ACTOR_FLAG_HOSTILE = 0x8; // flag bit 0x8000 and allegiance 200
constexpr BYTE CGAMESPRITE_ALLEGIANCE_ENEMY = 200;

LONG Clamp(LONG n, LONG nLow, LONG nHigh)
{
    return n < nLow ? nLow : n > nHigh ? nHigh : n;
}

} // namespace

CGameSprite* CGameSprite::Create(const BYTE* pData, DWORD nSize, BYTE bSpawned, LONG nRemovalTick, WORD nMoveRange1,
                                 WORD nMoveRange2, DWORD dwActiveHours, LONG nDestX, LONG nDestY, SHORT nFacing)
{
    if (pData == nullptr || (!CResParsed::HasHeader(pData, nSize, "CRE V2.2") &&
                             !CResParsed::HasHeader(pData, nSize, "CRE V2.0")))
        return nullptr;
    CGameSprite* pSprite = new CGameSprite;
    pSprite->m_aCreatureData.assign(pData, pData + nSize);
    pSprite->m_bSpawned = bSpawned;
    pSprite->m_nRemovalTick = nRemovalTick;
    pSprite->m_aMoveRange[0] = nMoveRange1;
    pSprite->m_aMoveRange[1] = nMoveRange2;
    pSprite->m_dwActiveHours = dwActiveHours;
    pSprite->m_ptDestination = {nDestX, nDestY};
    pSprite->m_nFacing = nFacing;
    return pSprite;
}

void CGameSprite::ReadActorRecord(const BYTE* pRecord)
{
    memcpy(m_aActorRecord, pRecord, CGAMESPRITE_ACTOR_BYTES);
    memcpy(m_scriptName, pRecord, CGAMEAIBASE_SCRIPT_NAME_LENGTH);
    const DWORD dwFlags = CByteReader::U32At(pRecord + 0x28);
    if (dwFlags & CGAMESPRITE_ACTOR_FLAG_A)
        m_baseStats.m_dwFlags |= 0x10000;
    if (dwFlags & CGAMESPRITE_ACTOR_FLAG_B)
        m_baseStats.m_dwFlags |= 0x20000;
    if (dwFlags & CGAMESPRITE_ACTOR_FLAG_HOSTILE) {
        m_baseStats.m_dwFlags |= 0x8000;
        CAIObjectType typeAI(GetAIType());
        typeAI.m_nEnemyAlly = CGAMESPRITE_ALLEGIANCE_ENEMY;
        SetAIObjectType(typeAI, TRUE, TRUE);
    }
}

void CGameSprite::WriteActorRecord(CByteWriter& writer, DWORD nDataOffset) const
{
    BYTE aRecord[CGAMESPRITE_ACTOR_BYTES];
    memcpy(aRecord, m_aActorRecord, sizeof(aRecord));
    auto put16 = [&](DWORD nAt, WORD n) {
        CByteWriter field(aRecord + nAt, 2);
        field.WriteU16(n);
    };
    auto put32 = [&](DWORD nAt, DWORD n) {
        CByteWriter field(aRecord + nAt, 4);
        field.WriteU32(n);
    };
    memcpy(aRecord, m_scriptName, CGAMEAIBASE_SCRIPT_NAME_LENGTH);
    // Outside an area the creature keeps the place its record gave it.
    CByteReader place(m_aActorRecord + 0x20, 4);
    POINT pos{place.ReadS16(), 0};
    pos.y = place.ReadS16();
    LONG nWidth = 0;
    LONG nHeight = 0;
    if (m_pArea != nullptr) {
        pos = m_pos;
        nWidth = m_pArea->m_nWidth;
        nHeight = m_pArea->m_nHeight;
    }
    put16(0x20, (WORD)Clamp(pos.x, -CGAMESPRITE_POSITION_MARGIN, nWidth + CGAMESPRITE_POSITION_MARGIN));
    put16(0x22, (WORD)Clamp(pos.y, -CGAMESPRITE_POSITION_MARGIN, nHeight + CGAMESPRITE_POSITION_MARGIN));
    put16(0x24, (WORD)m_ptDestination.x);
    put16(0x26, (WORD)m_ptDestination.y);
    put16(0x2C, m_bSpawned);
    put16(0x34, (WORD)m_nFacing);
    put32(0x38, (DWORD)(m_nRemovalTick == -1 ? -1 : m_nRemovalTick / (LONG)CTimerWorld::TIMESCALE_MSEC_PER_SEC));
    put16(0x3C, m_aMoveRange[0]);
    put16(0x3E, m_aMoveRange[1]);
    put32(0x40, m_dwActiveHours);
    // The data travel with the area from now on: no creature file, the stored data's place.
    memset(aRecord + 0x80, 0, 8);
    put32(0x88, nDataOffset);
    put32(0x8C, (DWORD)m_aCreatureData.size());
    memset(aRecord + 0x98, 0, CGAMESPRITE_ACTOR_BYTES - 0x98);
    writer.WriteBytes(aRecord, sizeof(aRecord));
}

void CGameSprite::WriteCreatureData(CByteWriter& writer) const
{
    writer.WriteBytes(m_aCreatureData.data(), m_aCreatureData.size());
}

void CGameSprite::MoveIntoArea(CGameArea* pArea, const POINT& pt, BYTE nFacing)
{
    m_nFacing = nFacing;
    AddToArea(pArea, pt, 0, LIST_FRONT);
}

void CGameSprite::AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply)
{
    if (pEffect == nullptr)
        return;
    if (nList == 2 || pEffect->GetTimingMode() == CGAMEEFFECT_TIMING_WHILE_EQUIPPED)
        m_equippedEffects.AddTail(pEffect);
    else
        m_aEffects.emplace_back(pEffect);
}

BOOL CGameSprite::RemoveEffect(CGameEffect* pEffect)
{
    if (m_equippedEffects.RemoveEffect(pEffect))
        return TRUE;
    for (auto it = m_aEffects.begin(); it != m_aEffects.end(); ++it) {
        if (it->get() == pEffect) {
            m_aEffects.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

void CGameSprite::SetFeat(DWORD nFeat, BYTE nRank)
{
    if (nFeat >= CGAMESPRITE_FEAT_NUMFEATS)
        return;
    m_feats.set(nFeat, nRank != 0);
    m_aFeatValues[nFeat] = nRank;
}

int CGameSprite::GetCasterLevel(const CResRef&, BYTE nClass, DWORD) const
{
    if (nClass >= 1 && nClass <= CDERIVEDSTATS_CLASSES)
        return m_derivedStats.GetClassLevel(nClass);
    return m_derivedStats.m_nLevel;
}

SHORT CGameSprite::FindItemSlot(const CResRef& item, int n, BOOL bAllSlots) const
{
    for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
        const CItem* pItem = m_equipment.m_items[nSlot];
        if (pItem == nullptr || (!bAllSlots && nSlot == CGameSpriteEquipment::SLOT_FIST))
            continue;
        if (pItem->GetResRef() == item && n-- == 0)
            return (SHORT)nSlot;
    }
    return -1;
}

SHORT CGameSprite::FindItemInBags(const CResRef& item, int n, BOOL) const
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return -1;
    for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
        CItem* pItem = m_equipment.m_items[nSlot];
        if (pItem == nullptr || pItem->GetItemType() != CITEM_TYPE_BAG)
            continue;
        if (pGame->CountItemInBag(pItem->GetResRef(), item, FALSE) > 0 && n-- == 0)
            return (SHORT)nSlot;
    }
    return -1;
}

SHORT CGameSprite::CountItems(const CResRef& item) const
{
    LONG nCount = 0;
    for (CItem* pItem : m_equipment.m_items) {
        if (pItem == nullptr || pItem->GetResRef() != item)
            continue;
        nCount += pItem->GetMaxStackAmount() >= 2 ? pItem->GetUsageCount(0) : 1;
    }
    return (SHORT)std::min<LONG>(nCount, 0x7FFF);
}
