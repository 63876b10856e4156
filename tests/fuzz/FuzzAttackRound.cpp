// Runs attack rounds over bytes from outside: the weapon's whole 56-byte ability record, a
// timing row of the animation's table, a bane code name, the number of attacks, luck and the
// usage count. The weapon is now and then an item whose file the resources refuse, or one no
// file names. The round, the to-hit roll and the damage effect must take any of them without
// reading past what they hold.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/ActionWorld.h"

namespace {

constexpr size_t FUZZ_CONTROL = 8, FUZZ_ABILITY = 56, FUZZ_ROW = 101, FUZZ_NAME = 8;

// An item of one melee ability with three effects, whose record the input overwrites.
fixtures::Bytes FuzzItem()
{
    fixtures::AbilityFile file;
    file.item.nType = 20;
    file.aAbilityEffects = {3};
    for (uint16_t nOpcode : {12, 20, 41}) {
        fixtures::EffectRecord effect;
        effect.nOpcode = nOpcode;
        effect.nTarget = 2;
        file.aEffects.push_back(effect);
    }
    fixtures::AbilityRecord ability;
    ability.nType = 1;
    ability.nRange = 1;
    ability.nDiceSides = 6;
    ability.nDiceCount = 1;
    file.aAbilities = {ability};
    return fixtures::WriteAbilityFile(file);
}

struct CFuzzRound {
    CActionWorld actions;
    LONG nAttacker = -1, nTarget = -1;
    CItem* pHeld = nullptr; // keeps the overwritten item's data loaded for good
    BYTE* pRecord = nullptr;

    CFuzzRound()
    {
        actions.world.Resources().Add("FUZZA.ITM", FuzzItem());
        actions.world.Resources().Add("FUZZBAD.ITM", fixtures::WriteAbilityFile(fixtures::AbilityFile(),
                                                                              fixtures::AbilityFault::Truncated));
        actions.world.Resources().Load();
        pHeld = new CItem(CResRef("FUZZA"), 0, 0, 0, 0, 0);
        if (pHeld->Demand())
            pRecord = const_cast<BYTE*>(pHeld->GetAbility(0));
        nAttacker = actions.world.AddCreature(actions.pArea, {400, 300}, CAIObjectType(255, 2, 1));
        nTarget = actions.world.AddCreature(actions.pArea, {420, 300}, CAIObjectType(255, 2, 1));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < FUZZ_CONTROL + FUZZ_ABILITY + FUZZ_ROW + FUZZ_NAME)
        return 0;
    static CFuzzRound* s_pRound = new CFuzzRound;
    if (s_pRound->pRecord == nullptr)
        return 0;
    const uint8_t* pAbility = pData + FUZZ_CONTROL;
    const uint8_t* pRow = pAbility + FUZZ_ABILITY;
    const uint8_t* pName = pRow + FUZZ_ROW;
    CGameSprite* pAttacker = s_pRound->actions.world.Creature(s_pRound->nAttacker);
    CGameSprite* pTarget = s_pRound->actions.world.Creature(s_pRound->nTarget);

    const std::string sName(reinterpret_cast<const char*>(pName), FUZZ_NAME);
    CAIObjectType bane(255, 2, 1);
    bane.m_nRace = pData[0];
    bane.m_nAlignment = pData[1];
    (void)CGameSprite::GetBaneBonus(CString(sName.c_str()), bane);
    (void)CGameSprite::GetDamageTypeFlags(pData[2], pTarget);

    // The record as the file would hold it; a type of 0 reads as no ability (the built-in one).
    std::memcpy(s_pRound->pRecord, pAbility, FUZZ_ABILITY);

    if (!pAttacker->m_animation)
        pAttacker->m_animation.reset(new CGameAnimationType((WORD)((pData[3] & 1) != 0 ? 0xE000 : 0xF100)));
    CGameAnimationType* pAnimation = pAttacker->m_animation.get();
    const int nAttacks = pData[4] % 6;
    if (pAnimation != nullptr && nAttacks >= 1) {
        pAnimation->m_abTimingRead[nAttacks - 1] = TRUE;
        for (int y = 0; y < CGameAnimationType::TIMING_OFFSETS; ++y)
            std::memcpy(pAnimation->m_aTimingCodes[nAttacks - 1][y], pRow, FUZZ_ROW);
    }
    // Mostly the overwritten item; now and then one the resources refuse or that no file names.
    static const char* const s_apWeapons[4] = {"FUZZA", "FUZZA", "FUZZBAD", "FUZZNONE"};
    delete pAttacker->m_equipment.m_items[CGameSpriteEquipment::SLOT_WEAPON];
    pAttacker->m_equipment.m_items[CGameSpriteEquipment::SLOT_WEAPON] =
        new CItem(CResRef(s_apWeapons[pData[5] % 4]), pData[6], 0, 0, 0, 0);
    if (pAttacker->m_equipment.m_items[CGameSpriteEquipment::SLOT_FIST] == nullptr)
        pAttacker->m_equipment.m_items[CGameSpriteEquipment::SLOT_FIST] = new CItem(CResRef("FUZZA"), 0, 0, 0, 0, 0);
    pAttacker->m_equipment.m_selectedWeapon = CGameSpriteEquipment::SLOT_WEAPON;
    pAttacker->m_equipment.m_selectedWeaponAbility = 0;
    pAttacker->m_derivedStats.m_nNumberOfAttacks = (SHORT)nAttacks;
    pAttacker->m_derivedStats.m_nLuck = (SHORT)(int8_t)pData[7];
    pAttacker->m_nAttackRoundTick = -1;
    for (int nTick = 0; nTick < 100; ++nTick) {
        pAttacker->AttackRoundStep(pTarget);
        pAttacker->AdvanceRoundClock();
        if (pAttacker->m_nAttackRoundTick == -2)
            pAttacker->m_nAttackRoundTick = -1;
        if (pAttacker->m_equipment.m_items[CGameSpriteEquipment::SLOT_WEAPON] == nullptr ||
            pAttacker->m_equipment.m_items[CGameSpriteEquipment::SLOT_FIST] == nullptr)
            break;
    }
    // A fleeing creature strikes through the same round.
    pAttacker->StrikeNearestInReach((pData[3] & 2) != 0);
    // The queued messages run, the projectiles fly off: nothing is kept between inputs.
    s_pRound->actions.world.ClearMessages();
    s_pRound->actions.world.Pump();
    return 0;
}
