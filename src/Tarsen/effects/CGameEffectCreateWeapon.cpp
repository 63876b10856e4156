/*
 * Builds the weapon, checks that its data loads, and only then replaces what the summoned slot
 * holds and selects it. A timed effect also leaves a delayed destroy effect that carries the
 * weapon's name. A weapon that fails to load leaves the creature unchanged.
 */
#include "Tarsen/effects/CGameEffectCreateWeapon.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectDestroyWeapon.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"

namespace {

constexpr WORD OPCODE_DESTROY_WEAPON = 112;
constexpr COLORREF CREATE_WEAPON_TEXT_COLOR = 0xBED7D7;
constexpr DWORD STRREF_CANNOT = 14796;  // the refusal's two parts, " : " between them
constexpr DWORD STRREF_OFF_HAND = 9380;

} // namespace

LONG CGameEffectCreateWeapon::ApplyEffect(CGameSprite* pSprite)
{
    // The two-bladed staff needs both hands.
    if (m_resource == "DECASTA" && pSprite->m_equipment.m_items[pSprite->GetOffHandSlot()] != nullptr) {
        // The refusal needs the message window, but the effect ends with or without it.
        if (g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_cTarsenMessage.DisplayText(
                pSprite->GetName(), FetchString(STRREF_CANNOT) + " : " + FetchString(STRREF_OFF_HAND),
                pSprite->GetNameColor(), CREATE_WEAPON_TEXT_COLOR, -1, pSprite->GetId(), pSprite->GetId());
        m_done = TRUE;
        return 0;
    }
    ITEM_EFFECT record;
    ClearItemEffect(&record, OPCODE_DESTROY_WEAPON);
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_DELAY_PERMANENT;
    const DWORD nNow = Now();
    // Remaining ticks as whole seconds, or 0 when the end has passed; the test avoids an unsigned
    // wrap.
    record.duration = m_duration > nNow ? (m_duration - nNow) / TICKS_PER_SECOND : 0;
    m_resource.CopyToResRef(record.res);
    record.resistFlags = CGAMEEFFECT_FLAG_DISPELLABLE;
    // Uses are held to 1 through 65535 before they go into 16 bits: 0 becomes 1, and 70000 becomes
    // 65535 rather than 4464.
    m_param1 = std::max<LONG>(m_param1, 1);
    const WORD nUses = (WORD)std::min<LONG>(m_param1, 0xFFFF);
    CItem* pItem = new CItem(m_resource, nUses, nUses, nUses, 0, 0);
    if (pItem->GetResRef().IsEmpty() || !pItem->Demand()) {
        delete pItem; // no such weapon yet: the next pass tries again
        return 1;
    }
    // Balances the Demand above, which served only to prove that the item loads.
    pItem->Release();
    // The old item goes first, since the next line overwrites its pointer.
    CGameEffectDestroyWeapon::DestroySlotItem(pSprite, CGameEffectDestroyWeapon::SLOT_SUMMONED);
    pSprite->m_equipment.m_items[CGameEffectDestroyWeapon::SLOT_SUMMONED] = pItem;
    pSprite->SelectWeapon(CGameEffectDestroyWeapon::SLOT_SUMMONED, 0, FALSE, TRUE);
    if (GetTimingMode() != CGAMEEFFECT_TIMING_PERMANENT) {
        CGameEffect* pDestroy = CreateFromItemEffect(&record, POINT{m_sourceX, m_sourceY}, m_sourceId, pSprite->m_pos);
        if (pDestroy != nullptr) {
            // Set before AddEffect, which takes the effect over.
            pDestroy->m_casterLevel = m_casterLevel;
            pSprite->AddEffect(pDestroy, 1, TRUE, TRUE);
        }
    }
    if (COrvGame* pGame = Game())
        pGame->m_cButtonArray.PopState();
    m_done = TRUE;
    return 1;
}
