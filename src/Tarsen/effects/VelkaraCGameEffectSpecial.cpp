#include "Tarsen/effects/VelkaraCGameEffectSpecial.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageAddCasterRecord.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageFloatingText.h"
#include "Tarsen/messages/CMessageMarkSearchMap.h"
#include "Tarsen/messages/CMessageSetVariable.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CString.h"
#include "platform/Random.h"

namespace {

constexpr WORD SPECIAL_IGNORE_SPELL = 258;
constexpr WORD SPECIAL_LIFT_FOOTPRINT = 260;
constexpr WORD SPECIAL_IGNORE_OPCODE = 261;
constexpr WORD SPECIAL_MOVEMENT_SCALE = 266;
constexpr WORD SPECIAL_CURE_CONFUSION = 267;
constexpr WORD SPECIAL_FRENZY = 279;
constexpr WORD SPECIAL_WANING_ACID = 281;
constexpr WORD SPECIAL_FLOATING_TEXT = 283;
constexpr WORD SPECIAL_TRACKING = 286;
constexpr WORD SPECIAL_RACE_BANE = 291;
constexpr WORD SPECIAL_CURE_FATIGUE = 292;
constexpr WORD SPECIAL_RETURN_VARIABLE = 296;
constexpr WORD SPECIAL_SPELL_RECORD = 429;
// The one-use protections: 268-274 each give one ability and set its state, 275 takes one use
// of each.
constexpr WORD SPECIAL_FIRST_PROTECTION = 268;
constexpr WORD SPECIAL_LAST_PROTECTION = 274;
constexpr WORD SPECIAL_REMOVE_PROTECTIONS = 275;
constexpr int SPECIAL_FIRST_PROTECTION_SPELL = 126;
constexpr DWORD SPECIAL_FIRST_PROTECTION_STATE = 48;
constexpr WORD SPECIAL_MEMBERS[] = {
    SPECIAL_IGNORE_SPELL,  SPECIAL_LIFT_FOOTPRINT, SPECIAL_IGNORE_OPCODE,   SPECIAL_MOVEMENT_SCALE,
    SPECIAL_CURE_CONFUSION, SPECIAL_FRENZY,        SPECIAL_WANING_ACID,     SPECIAL_FLOATING_TEXT,
    SPECIAL_TRACKING,      SPECIAL_RACE_BANE,      SPECIAL_CURE_FATIGUE,    SPECIAL_RETURN_VARIABLE,
    SPECIAL_SPELL_RECORD,  SPECIAL_REMOVE_PROTECTIONS};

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
constexpr DWORD SPECIAL_STATE_FRENZIED = 39;
constexpr DWORD SPECIAL_OPCODE_BERSERK = 3;
constexpr LONG SPECIAL_FRENZY_RANGE = 275;
constexpr int SPECIAL_FRENZY_CHANCE = 5; // in 100
constexpr DWORD SPECIAL_FRENZY_SECONDS = 21;
constexpr WORD SPECIAL_OPCODE_DEATH = 13;
constexpr DWORD SPECIAL_DEATH_KIND = 8;
constexpr DWORD SPECIAL_DAMAGE_BLUDGEONING = 0;
constexpr BYTE SPECIAL_BANE_RACE_STRONG = 156; // slain by a chance, else hurt
constexpr BYTE SPECIAL_BANE_RACE_WEAK = 164;   // hurt by a chance
constexpr int SPECIAL_BANE_CHANCE = 5;         // in 100
std::atomic<BOOL> s_bDiceReported{FALSE};
std::atomic<BOOL> s_bReturnModeReported{FALSE};
std::atomic<BOOL> s_bIgnoreModeReported{FALSE};
std::atomic<BOOL> s_bScaleModeReported{FALSE};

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
    case SPECIAL_IGNORE_SPELL: MarkSpellName(pSprite); return 1;
    case SPECIAL_LIFT_FOOTPRINT: LiftFootprint(pSprite); return 1;
    case SPECIAL_MOVEMENT_SCALE: ScaleMovement(pSprite); return 1;
    case SPECIAL_FRENZY: Frenzy(pSprite); return 1;
    case SPECIAL_SPELL_RECORD: {
        const CGameSpriteCasterRecord record{m_parentResource, m_resource, m_casterLevel, POINT{m_targetX, m_targetY}};
        pSprite->m_casterRecords.push_back(record);
        CMessageAddCasterRecord::SendForPeers(record, pSprite->GetId());
        return 1;
    }
    case SPECIAL_TRACKING: Track(pSprite); break;
    case SPECIAL_RACE_BANE: RaceBane(pSprite); break;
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

// The spell's own effects pass the creature by while this stays. With mode 1 a story variable
// named by the resource rules it: once the variable is 0 the effect ends, and an existing one
// is spent (set to 0) as the effect takes hold.
void VelkaraCGameEffectSpecial::MarkSpellName(CGameSprite* pSprite)
{
    if (m_param2 > 1)
        ReportOnce(s_bIgnoreModeReported, "ignored spell: a mode other than 0 or 1 acts as 0");
    if (m_param2 == 1) {
        COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
        CString sName;
        m_resource.GetResRefStr(sName);
        if (CVariable* pVariable = pGame != nullptr ? pGame->GetVariables()->Find(sName) : nullptr) {
            if (pVariable->m_intValue == 0) {
                m_done = TRUE;
                return;
            }
            pVariable->m_intValue = 0;
        }
    }
    if (m_parentResource.IsEmpty()) {
        m_done = TRUE;
        return;
    }
    pSprite->m_derivedStats.m_cImmunitiesSpell.AddTail(m_parentResource);
}

// The footprint leaves the search map while this stays, so that others walk through. The peers
// hear of it when it changes, not on every pass.
void VelkaraCGameEffectSpecial::LiftFootprint(CGameSprite* pSprite)
{
    const BOOL bWasLifted = pSprite->m_bFootprintRemoved != 0;
    pSprite->MarkSearchMap((BYTE)1);
    if (bWasLifted || pSprite->m_bFootprintRemoved == 0)
        return;
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen())
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageMarkSearchMap(1, pSprite->GetId(), pSprite->GetId()), FALSE);
}

// A walking speed from the animation's own: added to, set, or a percentage of it. The speed
// is held to 0-255: a slowing past 0 would otherwise wrap into a sprint.
void VelkaraCGameEffectSpecial::ScaleMovement(CGameSprite* pSprite)
{
    CGameAnimationType* pAnimation = pSprite->m_animation.get();
    const LONG nDefault = pAnimation != nullptr ? pAnimation->GetMoveScaleDefault() : 0;
    if (nDefault == 0)
        return;
    int64_t nScale = 0;
    switch (m_param2) {
    case 0: nScale = (int64_t)nDefault + m_param1; break;
    case 1: nScale = m_param1; break;
    case 2: nScale = (int64_t)nDefault * m_param1 / 100; break;
    default: ReportOnce(s_bScaleModeReported, "movement scale: a mode other than 0-2 changes nothing"); return;
    }
    pAnimation->SetMoveScale((BYTE)std::clamp<int64_t>(nScale, 0, 0xFF));
    // A walk under way keeps the speed it started with: it starts again at the new one.
    if (m_firstApplication)
        pSprite->ClearPath();
}

// While an opponent stands near, the creature readies its best weapon and may fly into a rage.
// Mode 1 only marks the frenzy's state. The creature looks again on every update.
void VelkaraCGameEffectSpecial::Frenzy(CGameSprite* pSprite)
{
    if (m_param2 == 1) {
        SetSpellState(pSprite, SPECIAL_STATE_FRENZIED);
        return;
    }
    if (IsDeadState(pSprite)) {
        m_done = TRUE;
        return;
    }
    for (POSITION pos = pSprite->m_aEffects.GetHeadPosition(); pos != nullptr;)
        if (static_cast<CGameEffect*>(pSprite->m_aEffects.GetNext(pos))->m_opcode == SPECIAL_OPCODE_BERSERK)
            return;
    pSprite->m_bEffectsChanged = TRUE;
    CGameArea* pArea = pSprite->m_pArea;
    if (pArea == nullptr || pSprite->GetVertListPos() == nullptr || g_pTarsenSarnic == nullptr)
        return;
    std::vector<LONG> aNear;
    pArea->GetFrontObjectsInRange(pSprite->m_pos, CAIObjectType::ANYONE, SPECIAL_FRENZY_RANGE,
                                  pSprite->GetTerrainTable(), aNear, FALSE, FALSE);
    pArea->GetBackObjectsInRange(pSprite->m_pos, CAIObjectType::ANYONE, SPECIAL_FRENZY_RANGE,
                                 pSprite->GetTerrainTable(), aNear, FALSE, TRUE, FALSE);
    BOOL bOpponent = FALSE;
    for (LONG nId : aNear) {
        if (nId == pSprite->GetId())
            continue;
        CGameObject* pObject = nullptr;
        if (ShareSource(nId, &pObject) != SOURCE_HELD)
            continue;
        bOpponent = IsOpposingSide(pSprite, pObject);
        FreeSource(nId);
        if (bOpponent)
            break;
    }
    if (!bOpponent)
        return;
    pSprite->SelectBestWeapon(nullptr);
    if (CrtRand() % 100 >= SPECIAL_FRENZY_CHANCE)
        return;
    if (CGameEffect* pBerserk = ApplyBerserkEffectTo(pSprite, SPECIAL_FRENZY_SECONDS, (BYTE)m_power, 0))
        pSprite->AddEffect(pBerserk, 1, TRUE, TRUE);
}

// The area's tracks read by the creature's tracking skill, in the message log under its name.
void VelkaraCGameEffectSpecial::Track(CGameSprite* pSprite)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    CString sArea;
    if (pSprite->m_pArea != nullptr)
        pSprite->m_pArea->m_resRef.GetResRefStr(sArea);
    const DWORD nText = pGame->m_cRuleTables.GetTrackingText(pSprite, sArea);
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        pWorld->DisplayTextDefault(pSprite->GetName(), FetchString(nText), -1, FALSE);
}

// Each blow is built from the creature itself, so that its own resistance to the damage type
// counts, and reaches it through its intake like any other effect.
void VelkaraCGameEffectSpecial::RaceBane(CGameSprite* pSprite)
{
    const BYTE nRace = pSprite->GetAIType().m_nRace;
    const BOOL bChance = CrtRand() % 100 < SPECIAL_BANE_CHANCE;
    CGameEffect* pDamage = nullptr;
    if (nRace == SPECIAL_BANE_RACE_STRONG) {
        if (bChance) {
            ITEM_EFFECT record;
            ClearItemEffect(&record, SPECIAL_OPCODE_DEATH);
            record.targetType = 2;
            record.dwFlags = SPECIAL_DEATH_KIND;
            record.durationType = (BYTE)CGAMEEFFECT_TIMING_PERMANENT;
            if (CGameEffect* pDeath = Build(record, pSprite->m_pos, m_sourceId, pSprite->m_pos))
                Send(pSprite, pDeath);
            return;
        }
        pDamage = MakeDamageEffect(pSprite, SPECIAL_DAMAGE_BLUDGEONING, 1, 8, 3, (BYTE)m_power, 0);
    } else if (nRace == SPECIAL_BANE_RACE_WEAK && bChance) {
        pDamage = MakeDamageEffect(pSprite, SPECIAL_DAMAGE_BLUDGEONING, 8, 3, 0, (BYTE)m_power, 0);
    }
    if (pDamage == nullptr)
        return;
    pDamage->m_flags |= CGAMEEFFECT_FLAG_IGNORES_RESISTANCE;
    pDamage->m_parentResource = m_parentResource;
    Send(pSprite, pDamage);
}
