#include "Tarsen/effects/VelkaraCGameEffectSpecial.h"

#include <algorithm>
#include <atomic>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageFloatingText.h"
#include "Tarsen/messages/CMessageSetVariable.h"
#include "platform/CString.h"

namespace {

constexpr WORD SPECIAL_IGNORE_OPCODE = 261;
constexpr WORD SPECIAL_CURE_CONFUSION = 267;
constexpr WORD SPECIAL_WANING_ACID = 281;
constexpr WORD SPECIAL_FLOATING_TEXT = 283;
constexpr WORD SPECIAL_CURE_FATIGUE = 292;
constexpr WORD SPECIAL_RETURN_VARIABLE = 296;
// The one-use protections: 268-274 each give one ability and set its state, 275 takes one use
// of each.
constexpr WORD SPECIAL_FIRST_PROTECTION = 268;
constexpr WORD SPECIAL_LAST_PROTECTION = 274;
constexpr WORD SPECIAL_REMOVE_PROTECTIONS = 275;
constexpr int SPECIAL_FIRST_PROTECTION_SPELL = 126;
constexpr DWORD SPECIAL_FIRST_PROTECTION_STATE = 48;
constexpr WORD SPECIAL_MEMBERS[] = {SPECIAL_IGNORE_OPCODE,     SPECIAL_CURE_CONFUSION, SPECIAL_WANING_ACID,
                                    SPECIAL_FLOATING_TEXT,     SPECIAL_CURE_FATIGUE,   SPECIAL_RETURN_VARIABLE,
                                    SPECIAL_REMOVE_PROTECTIONS};

constexpr DWORD SPECIAL_STATE_CONFUSED = 0x80000000;
constexpr DWORD SPECIAL_OPCODE_CONFUSION = 128;
constexpr DWORD SPECIAL_OPCODE_ICON = 142;
constexpr LONG SPECIAL_ICON_CONFUSED = 3;
constexpr LONG SPECIAL_ICON_FATIGUED = 39;
constexpr DWORD SPECIAL_OPCODE_FATIGUE = 93;
constexpr DWORD SPECIAL_BASE_FATIGUE = 0x065;
constexpr DWORD SPECIAL_DAMAGE_ACID = 0x10000;
constexpr DWORD SPECIAL_DAMAGE_HALF_ON_SAVE = 3;
constexpr DWORD SPECIAL_SAVE_REFLEX = 8;
constexpr DWORD SPECIAL_ROUND_SECONDS = 7;
constexpr LONG SPECIAL_MAX_DICE = 255;
constexpr const char* SPECIAL_RETURN_NAME = "RETURN_TO_HOLLOWMERE";
std::atomic<BOOL> s_bDiceReported{FALSE};
std::atomic<BOOL> s_bReturnModeReported{FALSE};

// "SpIn126" for the first protection, up to "SpIn132".
CResRef ProtectionSpell(int nIndex)
{
    CString sName;
    sName.Format("SpIn%d", SPECIAL_FIRST_PROTECTION_SPELL + nIndex);
    return CResRef(sName);
}

} // namespace

BOOL VelkaraCGameEffectSpecial::HasRow(DWORD nOpcode)
{
    if (nOpcode >= SPECIAL_FIRST_PROTECTION && nOpcode <= SPECIAL_LAST_PROTECTION)
        return TRUE;
    return std::find(std::begin(SPECIAL_MEMBERS), std::end(SPECIAL_MEMBERS), nOpcode) != std::end(SPECIAL_MEMBERS);
}

BOOL VelkaraCGameEffectSpecial::UsesDice() const
{
    return m_opcode == SPECIAL_WANING_ACID ? TRUE : CGameEffectConditionBase::UsesDice();
}

LONG VelkaraCGameEffectSpecial::ApplyEffect(CGameSprite* pSprite)
{
    if (m_opcode >= SPECIAL_FIRST_PROTECTION && m_opcode <= SPECIAL_LAST_PROTECTION) {
        const int nIndex = (int)(m_opcode - SPECIAL_FIRST_PROTECTION);
        if (m_firstApplication)
            pSprite->AddSpecialAbility(ProtectionSpell(nIndex), FALSE);
        SetSpellState(pSprite, SPECIAL_FIRST_PROTECTION_STATE + (DWORD)nIndex);
        return 1;
    }
    switch (m_opcode) {
    case SPECIAL_REMOVE_PROTECTIONS:
        for (int nIndex = 0; nIndex <= SPECIAL_LAST_PROTECTION - SPECIAL_FIRST_PROTECTION; ++nIndex)
            pSprite->RemoveSpecialAbility(ProtectionSpell(nIndex));
        break;
    case SPECIAL_IGNORE_OPCODE:
        // The set is the derived statistics': it lasts while the effect does.
        pSprite->m_derivedStats.m_effectImmunities.insert((LONG)m_param2);
        return 1;
    case SPECIAL_CURE_CONFUSION:
        ClearState(pSprite, SPECIAL_STATE_CONFUSED);
        Remove(pSprite, SPECIAL_OPCODE_CONFUSION);
        Remove(pSprite, SPECIAL_OPCODE_ICON, SPECIAL_ICON_CONFUSED);
        break;
    case SPECIAL_CURE_FATIGUE: CureFatigue(pSprite); break;
    case SPECIAL_FLOATING_TEXT:
        if (m_param2 == 0 && g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageFloatingText(m_param1, 0, pSprite->GetId(), pSprite->GetId()), FALSE);
        break;
    case SPECIAL_RETURN_VARIABLE: SetReturnVariable(); break;
    case SPECIAL_WANING_ACID: WaningAcid(pSprite); break;
    default: break;
    }
    m_done = TRUE;
    return 1;
}

void VelkaraCGameEffectSpecial::CureFatigue(CGameSprite* pSprite)
{
    pSprite->m_baseStats.SetU8(SPECIAL_BASE_FATIGUE, 0);
    // The fatigue effects go through the creature's intake at its next message pass, not from
    // under the pass that runs now.
    Send(pSprite, RemoveEffectsOfOpcode(pSprite->m_pos, pSprite->GetId(), SPECIAL_OPCODE_FATIGUE, 0));
    Remove(pSprite, SPECIAL_OPCODE_ICON, SPECIAL_ICON_FATIGUED);
}

void VelkaraCGameEffectSpecial::SetReturnVariable()
{
    if (m_param2 != 0)
        ReportOnce(s_bReturnModeReported, "return variable: a mode other than 0 acts as 0");
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    const CString sName(SPECIAL_RETURN_NAME);
    CGameVariableArray* pVariables = pGame->GetVariables();
    if (CVariable* pOld = pVariables->Find(sName)) {
        pOld->m_intValue = m_param1;
    }
    else {
        CVariable variable;
        variable.SetName(sName);
        variable.m_intValue = m_param1;
        pVariables->Add(&variable);
    }
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetVariable("GLOBAL", sName, m_param1), FALSE);
}

// A round later the acid comes again two dice weaker; the damage now allows a reflex save for
// half. The dice count comes from data and is held to 0-255.
void VelkaraCGameEffectSpecial::WaningAcid(CGameSprite* pSprite)
{
    if (m_diceCount < 0 || m_diceCount > SPECIAL_MAX_DICE) {
        ReportOnce(s_bDiceReported, "waning acid: a dice count outside 0-255 is held to that range");
        m_diceCount = std::clamp<LONG>(m_diceCount, 0, SPECIAL_MAX_DICE);
    }
    CGameObject* pSource = nullptr;
    if (ShareSource(m_sourceId, &pSource) != SOURCE_HELD)
        return;
    if (m_diceCount > 1) {
        CGameEffect* pCopy = Copy();
        pCopy->m_timing = CGAMEEFFECT_TIMING_DELAY_PERMANENT;
        pCopy->m_duration = SPECIAL_ROUND_SECONDS;
        pCopy->m_initialDuration = SPECIAL_ROUND_SECONDS;
        pCopy->m_diceCount = m_diceCount - 2;
        pCopy->m_saveType = SPECIAL_SAVE_REFLEX;
        pCopy->m_firstApplication = 1;
        pCopy->m_done = FALSE;
        pSprite->AddEffect(pCopy, 1, FALSE, FALSE);
    }
    CGameSprite* pFrom = dynamic_cast<CGameSprite*>(pSource);
    if (CGameEffect* pDamage =
            MakeDamageEffect(pFrom != nullptr ? pFrom : pSprite, SPECIAL_DAMAGE_ACID | SPECIAL_DAMAGE_HALF_ON_SAVE,
                             m_diceCount, m_diceSides, 0, (BYTE)m_power, SPECIAL_SAVE_REFLEX)) {
        pDamage->m_sourceId = m_sourceId;
        pSprite->AddEffect(pDamage, 1, FALSE, TRUE);
    }
    FreeSource(m_sourceId);
}
