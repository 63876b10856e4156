// The store's services beside trading: identification, the temple's spells, drinks with their
// rumours and rooms. Each is paid from the party gold and walks its selection in list order,
// stopping at the first entry the gold no longer covers: what was done stays done and nothing
// is taken for the rest. Creatures are held exclusively only while they change; what changes
// on the customer goes to the peers as the inventory's and the statistics' messages.
#include "Tarsen/screens/store/CScreenStore.h"

#include <algorithm>
#include <climits>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/effects/CGameEffectResurrect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CStoreUse.h"
#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageSetBaseStat.h"
#include "Tarsen/messages/CMessageSetInventory.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/store/CStoreCreatureHold.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Bit tested in both the derived and the base state flags of a creature.
constexpr DWORD SERVICES_STATE_DEAD = 0x800;
constexpr DWORD SERVICES_STRREF_NO_GOLD_IDENTIFY = 11050;
constexpr DWORD SERVICES_STRREF_NO_GOLD_TEMPLE = 11048;
constexpr DWORD SERVICES_STRREF_NO_GOLD_DRINK = 11049;
constexpr DWORD SERVICES_STRREF_NO_GOLD_ROOM = 11051;
constexpr DWORD SERVICES_STRREF_TOO_DRUNK = 10832;
constexpr DWORD SERVICES_STRREF_RESTED = 16476;
constexpr DWORD SERVICES_STRREF_MAY_REST = 15358;
constexpr DWORD SERVICES_STRREF_RENT = 17199;
// Indexed by room number minus one; GetRoomText checks the range first.
constexpr DWORD SERVICES_ROOM_TEXTS[4] = {17389, 17517, 17521, 17519};
// Divided by the ticks per hour below, this gives the hours named in the rest text: 36000 / 4500 =
// 8.
constexpr DWORD SERVICES_REST_TICKS = 36000;
constexpr DWORD SERVICES_TICKS_PER_HOUR = 4500;
constexpr SHORT SERVICES_ACTION_TEMPLE = 160;
constexpr DWORD SERVICES_LEVEL_GIVEN = 0x20000000;
constexpr DWORD SERVICES_ROOM_TEXT = 12;
constexpr DWORD SERVICES_DRINK_TEXT = 13;
constexpr SHORT SERVICES_STAT_INTOXICATION = 31;
constexpr LPCSTR SERVICES_DRINK_SOUND = "GAM_07";

BOOL InSessionNow()
{
    return CStoreUse::CurrentWay() != CStoreUse::Way::SinglePlayer;
}

// Turns a party slot into the creature's id. A slot outside the party gives -1 instead of a read
// past the array.
LONG MemberId(COrvGame& game, LONG nSlot)
{
    return nSlot >= 0 && nSlot < CORVGAME_MAXCHARACTERS ? game.m_aCharacterIds[nSlot] : -1;
}

// Either record is enough to count as dead. The derived state alone would miss a member whose
// death is so far noted only in its base record.
BOOL IsMemberDead(const CGameSprite& sprite)
{
    return (sprite.m_derivedStats.m_generalState & SERVICES_STATE_DEAD) != 0 ||
           (sprite.m_baseStats.U32(CCreatureFileBaseStats::STATE_FLAGS) & SERVICES_STATE_DEAD) != 0;
}

// GetNext moves pos on by itself, which is why the loop header has no step. IsSpellUseful runs
// this over both the member's own effects and those of its equipment.
BOOL AnyEffectFlagged(const CGameEffectList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const auto* pEffect = static_cast<const CGameEffect*>(list.GetNext(pos));
        if (pEffect != nullptr && (pEffect->m_flags & 0x1) != 0)
            return TRUE;
    }
    return FALSE;
}

// Looks through all equipment slots, the backpack included, and skips the empty ones.
BOOL CarriesFlaggedItem(CGameSprite& sprite)
{
    for (CItem* pItem : sprite.GetEquipment()->m_items)
        if (pItem != nullptr && (pItem->GetItemFlags() & 0x10) != 0)
            return TRUE;
    return FALSE;
}

// The temple's sound for a spell, empty for none.
CResRef TempleSound(const CResRef& spell)
{
    // Spells are compared by resource name. One that is not listed gives an empty name, and
    // OnBuySpells then plays nothing.
    const CString sSpell = spell.FormatResRef();
    if (sSpell == "SPPR103" || sSpell == "SPPR401")
        return CResRef("EFF_P26");
    if (sSpell == "SPPR303" || sSpell == "SPPR307")
        return CResRef("EFF_M10");
    if (sSpell == "SPPR212")
        return CResRef("EFF_P17");
    if (sSpell == "SPPR504")
        return CResRef("EFF_P18");
    return CResRef();
}

// Appends lines to a text control; an empty string makes a blank line. Nothing happens without a
// panel or when the control is of another kind, so callers may pass the result of GetPanel
// unchecked.
void AddLines(CUIPanel* pPanel, DWORD nControl, std::initializer_list<CString> aLines)
{
    auto* pText = pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(nControl)) : nullptr;
    if (pText == nullptr)
        return;
    // The line goes through "%s" and is not used as the format itself, so a percent sign in a game
    // text is shown as it stands.
    for (const CString& sLine : aLines)
        DisplayTextFormat(pText, "%s", sLine.GetString());
}

} // namespace

// Decides whether a spell would do anything for the member in the slot; UpdateSpellPanel greys out
// the rest. A spell without a rule of its own counts as useful for any living member.
BOOL CScreenStore::IsSpellUseful(LONG nSlot, const CResRef& spell)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    CStoreCreatureHold member(MemberId(*pGame, nSlot));
    CGameSprite* pMember = member.Get();
    if (pMember == nullptr)
        return FALSE;
    const BOOL bDead = IsMemberDead(*pMember);
    const DWORD dwState = pMember->m_derivedStats.m_generalState;
    const CString sSpell = spell.FormatResRef();
    // A raise that would leave the member dead is not offered, so its gold is never taken.
    if (sSpell == "SPPR504" || sSpell == "SPPR712")
        return bDead && CGameEffectResurrect::CanRaise(pMember);
    // This must come after the raise spells above, the only ones meant for the dead. All rules
    // below can then take a living member for granted.
    if (bDead)
        return FALSE;
    // This spell needs a flagged effect to work on, either on the member or from its equipment.
    if (sSpell == "SPPR303")
        return AnyEffectFlagged(pMember->m_aEffects) || AnyEffectFlagged(pMember->m_equippedEffects);
    if (sSpell == "SPPR307")
        return CarriesFlaggedItem(*pMember);
    if (sSpell == "SPPR308")
        return (dwState & 0x8) != 0;
    if (sSpell == "SPPR314")
        return (dwState & 0x80000) != 0;
    if (sSpell == "SPPR404" || sSpell == "SPPR212")
        return (dwState & 0x4000) != 0;
    return TRUE;
}

LONG CScreenStore::GetRaiseDeadPrice()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return 0;
    CStoreCreatureHold customer(m_cCustomer.m_nInstance);
    if (customer.Get() == nullptr)
        return 0;
    // A negative cost from the rule tables is raised to 0, so raising the dead can be free but
    // cannot pay the party.
    return std::max(pGame->m_cRuleTables.GetRaiseDeadCost(customer.Get()->m_derivedStats), 0);
}

// Identifies the selected items in list order while the gold lasts. The changes are made under an
// exclusive hold; the message to the peers, the payment and the refresh follow once it is
// released.
void CScreenStore::OnIdentifyItems()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pStore == nullptr)
        return;
    CScreenStoreItem* pFirst = nullptr;
    // Finds the first selected entry. If the gold does not cover even that one, the player gets
    // the message and nothing is changed.
    for (CScreenStoreItem* pEntry : m_lIdentifyItems)
        if (pEntry->m_bSelected && pFirst == nullptr)
            pFirst = pEntry;
    if (pFirst == nullptr)
        return;
    const int64_t nGold = GetPartyGold();
    if (nGold < pFirst->m_nValue) {
        ShowMessageState(2, SERVICES_STRREF_NO_GOLD_IDENTIFY);
        return;
    }
    CUIPanel* pPanel = GetPanel(CSCREENSTORE_PANEL_IDENTIFY);
    int64_t nLeft = nGold;
    BOOL bChanged = FALSE;
    BOOL bShort = FALSE;
    {
        // The braces end the exclusive hold before the refresh below, which holds the same
        // customer again to read its name.
        CStoreCreatureHold customer(m_cCustomer.m_nInstance, TRUE);
        if (customer.Get() == nullptr)
            return;
        CItem** apItems = customer.Get()->GetEquipment()->m_items;
        for (CScreenStoreItem* pEntry : m_lIdentifyItems) {
            if (!pEntry->m_bSelected)
                continue;
            // With 250 gold and three items at 100 each, two are identified, 50 is left and the
            // third ends the loop. Cheaper items further down are not tried.
            if (nLeft < pEntry->m_nValue) {
                bShort = TRUE;
                break;
            }
            // The entry points at the customer's own item; it must still be in its slot.
            CItem* pItem = pEntry->m_nSlot >= 0 && pEntry->m_nSlot < CSCREENSTORE_BACKPACK_SLOTS
                               ? apItems[CSCREENSTORE_FIRST_BACKPACK_SLOT + pEntry->m_nSlot]
                               : nullptr;
            // An item that has been moved or replaced since the list was built is passed over, and
            // no gold is counted for it.
            if (pItem == nullptr || pItem != pEntry->m_pItem)
                continue;
            pItem->m_flags |= CITEM_IDENTIFIED;
            pEntry->m_bSelected = FALSE;
            AddLines(pPanel, CSCREENSTORE_LIST_TEXT,
                     {FetchString(pItem->GetDescriptionRef()), CString(), CString("-----------------------------"),
                      CString()});
            // Counted only after the item has been flagged, so each entry that was skipped stays
            // free.
            nLeft -= pEntry->m_nValue;
            bChanged = TRUE;
        }
    }
    // Peers and the host's save see the item identified as the inventory's own changes are seen.
    if (bChanged && g_pTarsenSarnic != nullptr)
        CScreenStore::QueueStoreMessage(new CMessageSetInventory(m_cCustomer.m_nInstance, m_cCustomer.m_nInstance));
    // The change is signed: with 50 left of 250 it is -200. The gold is taken in one step for all
    // items together.
    if (nLeft != nGold)
        pGame->ChangePartyGold((LONG)(nLeft - nGold));
    LogPrintf("Store screen: %d gold for identification at %s\n", (int)(nGold - nLeft),
              m_pStore->GetResRef().GetResRefBuffer().szName);
    // The list is built again because identified items no longer need an entry, and the scroll
    // position returns to the top to fit the new length.
    UpdateIdentifyItems();
    m_nTopIdentifyItem = 0;
    UpdateCost(CScreenStoreList::Identify);
    UpdateMainPanel();
    // The message comes last, after the refresh, so the panel behind it already shows what was
    // identified.
    if (bShort)
        ShowMessageState(2, SERVICES_STRREF_NO_GOLD_IDENTIFY);
}

// Gives the temple's action to the customer and tells whether it is to be paid. TRUE for a queued
// action means only that it was sent; a real result exists only when the action runs here.
BOOL CScreenStore::CastOnTheDead(CGameSprite& customer, const CScriptAction& action)
{
    // A living customer takes the cast at the head of its actions. A dead one takes no action
    // of its own that is not instant, and one whose body lies in no area none at all: the cast
    // runs here, while it is held, and what it did decides the price. A body loaded into no
    // area has had no effect pass: only its own record says it is dead.
    const BOOL bDead = ((customer.m_derivedStateFlags | customer.m_baseStats.GetStateFlags()) & SERVICES_STATE_DEAD) != 0;
    if (!bDead || !IsCustomerLocal()) {
        CScreenStore::QueueStoreMessage(new CMessageAddAction(action, m_cCustomer.m_nInstance, m_cProprietor.m_nInstance));
        return TRUE;
    }
    // The creature's current action is saved and put back afterwards, whatever the outcome, so the
    // temple's cast does not replace what it was doing.
    const CScriptAction before = customer.GetCurrentAction();
    customer.SetCurrentAction(action);
    const SHORT nStatus = customer.ExecuteAction();
    customer.SetCurrentAction(before);
    return nStatus != CGameAIBase::ACTION_STATUS_FAILED;
}

// Casts the selected spells on the customer and charges for those that were cast. Payment and
// refresh wait until the holds on priest and customer have ended.
void CScreenStore::OnBuySpells()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pStore == nullptr)
        return;
    CScreenStoreItem* pFirst = nullptr;
    for (CScreenStoreItem* pEntry : m_lSpellItems)
        if (pEntry->m_bSelected && pFirst == nullptr)
            pFirst = pEntry;
    // A dead member is accepted only on the temple panel; otherwise the member must be viable.
    const BOOL bTemple = GetMainPanelId() == (LONG)CSCREENSTORE_PANEL_TEMPLE;
    if (pFirst == nullptr ||
        !(IsCharacterViable(m_nSelectedCharacter) || (bTemple && !IsCharacterAlive(m_nSelectedCharacter))))
        return;
    const int64_t nGold = GetPartyGold();
    if (nGold < pFirst->m_nValue) {
        ShowMessageState(2, SERVICES_STRREF_NO_GOLD_TEMPLE);
        return;
    }
    int64_t nLeft = nGold;
    BOOL bShort = FALSE;
    CString sLast;
    {
        // Both creatures are needed: the priest supplies the caster level and the customer is the
        // target. If either cannot be had, the method returns before any gold is counted.
        CStoreCreatureHold proprietor(m_cProprietor.m_nInstance, TRUE);
        CStoreCreatureHold customer(m_cCustomer.m_nInstance, TRUE);
        if (proprietor.Get() == nullptr || customer.Get() == nullptr) {
            LogPrintf("Store screen: the temple's priest or customer cannot be had; nothing is cast\n");
            return;
        }
        CAIObjectType target = customer.Get()->GetAIType();
        // The instance is set explicitly so that the action is aimed at this very creature and not
        // just at its type.
        target.m_nInstance = m_cCustomer.m_nInstance;
        const LONG nLevel = proprietor.Get()->m_derivedStats.GetClassMaskLevel(4095);
        for (CScreenStoreItem* pEntry : m_lSpellItems) {
            if (!pEntry->m_bSelected)
                continue;
            if (nLeft < pEntry->m_nValue) {
                bShort = TRUE;
                break;
            }
            // Cleared before the cast is tried, so an entry that fails below does not remain
            // selected either.
            pEntry->m_bSelected = FALSE;
            CScriptAction action;
            action.m_nActionId = SERVICES_ACTION_TEMPLE;
            action.m_object2 = target;
            action.SetString1(pEntry->m_cResRef.FormatResRef());
            // The priest's level travels with the action, and the flag set next marks it as given.
            action.m_nParam3 = nLevel;
            action.m_dwFlags |= SERVICES_LEVEL_GIVEN;
            // A raise that would leave the dead member dead is neither cast nor paid, whatever
            // was selected.
            const CString sSpell = pEntry->m_cResRef.FormatResRef();
            const BOOL bRaise = sSpell == "SPPR504" || sSpell == "SPPR712";
            // The order matters: when a raise cannot succeed, CastOnTheDead is not called at all,
            // so nothing is queued or run.
            if ((bRaise && IsMemberDead(*customer.Get()) && !CGameEffectResurrect::CanRaise(customer.Get())) ||
                !CastOnTheDead(*customer.Get(), action)) {
                LogPrintf("Store screen: the temple cannot cast %s on party member %d; nothing is paid\n",
                          pEntry->m_cResRef.FormatResRef().GetString(), (int)m_nSelectedCharacter);
                continue;
            }
            // Reached only after an accepted cast; the continue above skips the charge, the sound
            // and sLast.
            nLeft -= pEntry->m_nValue;
            const CResRef sound = TempleSound(pEntry->m_cResRef);
            if (!sound.IsEmpty())
                PlayGUISound(sound);
            sLast = pEntry->m_cResRef.FormatResRef();
            LogPrintf("Store screen: the temple casts %s on party member %d\n", sLast.GetString(),
                      (int)m_nSelectedCharacter);
        }
        customer.Get()->RebuildAnimation();
    }
    if (nLeft != nGold)
        pGame->ChangePartyGold((LONG)(nLeft - nGold));
    // Another player's member raised here goes back to them: the screen moves to a living member.
    if (InSessionNow() && !IsCustomerLocal() && (sLast == "SPPR504" || sLast == "SPPR712"))
        for (LONG nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
            if (IsCharacterViable(nSlot) && IsCharacterAlive(nSlot)) {
                SelectCharacter(nSlot);
                break;
            }
    UpdateSpellItems();
    m_nTopSpellItem = 0;
    UpdateCost(CScreenStoreList::Spell);
    UpdateMainPanel();
    if (bShort)
        ShowMessageState(2, SERVICES_STRREF_NO_GOLD_TEMPLE);
}

// Sells one drink to the customer, raises its intoxication and may bring out a rumour. Refusals
// for lack of gold or for drunkenness return or pass by without taking gold.
void CScreenStore::OnBuyDrink(LONG nRow)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    COrvGame* pGame = Game();
    DWORD nName = 0, nPrice = 0, nChance = 0;
    if (pGame == nullptr || m_pStore == nullptr || nRow < 0 || nRow >= CSCREENSTORE_DRINK_ROWS ||
        !IsCharacterViable(m_nSelectedCharacter) || !m_pStore->GetDrink(m_nTopDrinkItem + nRow, nName, nPrice, nChance))
        return;
    if ((DWORD)GetPartyGold() < nPrice) {
        ShowMessageState(2, SERVICES_STRREF_NO_GOLD_DRINK);
        return;
    }
    CUIPanel* pPanel = GetPanel(CSCREENSTORE_PANEL_DRINKS);
    {
        CStoreCreatureHold customer(m_cCustomer.m_nInstance, TRUE);
        CGameSprite* pCustomer = customer.Get();
        if (pCustomer == nullptr)
            return;
        const BYTE nConstitution = pCustomer->m_baseStats.U8(CCreatureFileBaseStats::ABILITIES + 2);
        int nPerDrink = 0, nUnused = 0, nMaximum = 0;
        pGame->m_cRuleTables.GetIntoxicationModifiers(nConstitution, nPerDrink, nUnused, nMaximum);
        // At or above the maximum the drink is refused: the player gets a text, and neither the
        // stat nor the gold changes.
        const int nIntoxication = pCustomer->m_baseStats.U8(CCreatureFileBaseStats::INTOXICATION);
        if (nIntoxication >= nMaximum) {
            AddLines(pPanel, SERVICES_DRINK_TEXT, {FetchString(SERVICES_STRREF_TOO_DRUNK), CString()});
            LogPrintf("Store screen: party member %d is too drunk for another\n", (int)m_nSelectedCharacter);
        } else {
            PlayGUISound(CResRef(SERVICES_DRINK_SOUND));
            // The low byte is read as signed, so 0xFB counts as -5. The sum is kept within one
            // byte: 250 plus 10 gives 255, and 3 minus 5 gives 0.
            const int nNew = std::clamp(nIntoxication + (int)(signed char)(BYTE)nPerDrink, 0, 255);
            pCustomer->m_baseStats.SetU8(CCreatureFileBaseStats::INTOXICATION, (BYTE)nNew);
            // The other machines' copies drink as well.
            if (CStoreUse::CurrentWay() != CStoreUse::Way::SinglePlayer)
                CScreenStore::QueueStoreMessage(new CMessageSetBaseStat(SERVICES_STAT_INTOXICATION, nNew, 0, m_cCustomer.m_nInstance,
                                              m_cCustomer.m_nInstance));
            pCustomer->RebuildAnimation();
            const CResRef rumours = m_pStore->GetRumourDialog();
            // The roll runs from 1 to 100, so a chance of 0 can never succeed and one of 100 or
            // more always does. A store without a rumour dialog stays silent either way.
            if ((DWORD)(CrtRand() % 100 + 1) <= nChance && !rumours.IsEmpty()) {
                CGameDialog dialog;
                CString sRumour;
                if (dialog.PickStateText(rumours, pCustomer, m_nRumourState[0], sRumour)) {
                    AddLines(pPanel, SERVICES_DRINK_TEXT, {sRumour, CString()});
                    LogPrintf("Store screen: a rumour at %s: %s\n", m_pStore->GetResRef().GetResRefBuffer().szName,
                              sRumour.GetString());
                }
            }
            // The drink is paid whether or not a rumour was heard. The price is limited before it
            // is negated, so that it stays within a signed number.
            if (nPrice != 0)
                pGame->ChangePartyGold(-(LONG)std::min<DWORD>(nPrice, INT32_MAX));
            LogPrintf("Store screen: party member %d drinks for %u gold, intoxication %d\n", (int)m_nSelectedCharacter,
                      nPrice, nNew);
        }
    }
    UpdateMainPanel();
}

// Room 0 means no choice and is accepted at any time; rooms 1 to 4 must be offered by the inn. A
// refused number leaves the earlier choice in place.
void CScreenStore::SetRoomType(LONG nRoom)
{
    if (nRoom < 0 || nRoom > 4 || m_pStore == nullptr)
        return;
    // A room the inn does not let cannot be chosen, whatever the panel file's buttons say.
    if (nRoom != 0 && !m_pStore->IsRoomAvailable(nRoom))
        return;
    m_nRoomType = nRoom;
    UpdateMainPanel();
}

// Checks gold and rest and then only asks the question. No gold is taken here; RentRoom does that
// and checks the amount again.
void CScreenStore::OnRentRoom()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pStore == nullptr || m_nRoomType == 0)
        return;
    if ((DWORD)GetPartyGold() < m_pStore->GetRoomPrice(m_nRoomType)) {
        ShowMessageState(2, SERVICES_STRREF_NO_GOLD_ROOM);
        return;
    }
    DWORD nStrref = 0;
    // CanRest also fills nStrref, which becomes the message at the end when resting is refused.
    if (pGame->CanRest(nStrref, TRUE) == 1) {
        // The texts and the state must be in place before SummonPopup. State 0 marks this
        // question, while the plain messages in this file use 1 and 2.
        m_nErrorState = 0;
        m_strErrorText = SERVICES_STRREF_MAY_REST;
        m_strErrorButtonText[0] = SERVICES_STRREF_RENT;
        m_strErrorButtonText[1] = CSCREENSTORE_STRREF_CANCEL;
        SummonPopup(CSCREENSTORE_PANEL_QUESTION);
        LogPrintf("Store screen: rest in room %d of %s?\n", (int)m_nRoomType, m_pStore->GetResRef().GetResRefBuffer().szName);
        return;
    }
    LogPrintf("Store screen: no rest in %s (text %u)\n", m_pStore->GetResRef().GetResRefBuffer().szName, (unsigned)nStrref);
    ShowMessageState(1, nStrref);
}

// Takes the gold and lets the party rest. The chosen room is used up by the call, even when it
// ends early for lack of gold.
void CScreenStore::RentRoom()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pStore == nullptr)
        return;
    // Copied first, because m_nRoomType is set to 0 two lines down while the number is still
    // needed for the text, the log and the rest itself.
    const LONG nRoom = m_nRoomType;
    const DWORD nPrice = m_pStore->GetRoomPrice(nRoom);
    m_nRoomType = 0;
    // The gold may have gone since the question was asked.
    if (nRoom == 0 || (DWORD)GetPartyGold() < nPrice)
        return;
    if (nPrice != 0)
        pGame->ChangePartyGold(-(LONG)std::min<DWORD>(nPrice, INT32_MAX));
    CString sHours, sRoom;
    sHours.Format("%u", SERVICES_REST_TICKS / SERVICES_TICKS_PER_HOUR);
    sRoom.Format("%d", (int)nRoom);
    // Both tokens must be set before the text is fetched below. HOUR becomes 8 and HP the room
    // number, so room 3 gives "3".
    if (g_pTarsenSarnic != nullptr) {
        g_pTarsenSarnic->m_tlkTable.SetToken("HOUR", sHours);
        g_pTarsenSarnic->m_tlkTable.SetToken("HP", sRoom);
    }
    if (CUIPanel* pPanel = GetPanel(CSCREENSTORE_PANEL_ROOMS))
        if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(SERVICES_ROOM_TEXT))) {
            pText->RemoveAll();
            DisplayTextFormat(pText, "%s", FetchString(SERVICES_STRREF_RESTED).GetString());
        }
    // In single player this stays true. In a session it depends on whether this machine controls
    // the customer, and a customer that cannot be had counts as not controlled.
    BOOL bOwn = TRUE;
    if (InSessionNow()) {
        CStoreCreatureHold customer(m_cCustomer.m_nInstance);
        bOwn = customer.Get() != nullptr && customer.Get()->IsLocallyControlled();
    }
    LogPrintf("Store screen: room %d rented at %s for %u gold; the party rests\n", (int)nRoom,
              m_pStore->GetResRef().GetResRefBuffer().szName, nPrice);
    // The flag is raised only around the call to Rest and lowered straight after it, so a later
    // rest elsewhere is not taken for one at an inn.
    pGame->m_bInnRest = 1;
    pGame->Rest(nRoom, bOwn);
    pGame->m_bInnRest = 0;
}

// Room 1 gives 17389 and room 4 gives 17519. Any other number gives 0, which also keeps the array
// read in range.
DWORD CScreenStore::GetRoomText(LONG nRoom)
{
    return nRoom >= 1 && nRoom <= 4 ? SERVICES_ROOM_TEXTS[nRoom - 1] : 0;
}

// Shows a message with a single button. The state and texts are stored before SummonPopup, so the
// popup opens with the new message and not the last one.
void CScreenStore::ShowMessageState(LONG nState, DWORD nStrref)
{
    m_nErrorState = nState;
    m_strErrorText = nStrref;
    m_strErrorButtonText[0] = CSCREENSTORE_STRREF_DONE;
    SummonPopup(CSCREENSTORE_PANEL_MESSAGE);
}
