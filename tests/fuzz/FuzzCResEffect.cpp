// Reads arbitrary bytes as an effect file, FUZZ.EFF, written anew into the world's folder for
// each input, which a creature's effects demand: by object type (177, of every field), on an
// item (182) and on an item type (183). Then one effect pass, so the effect the file holds, of
// any opcode and state, is built, applied and listed.
#include <cstddef>
#include <cstdint>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/effects/CGameEffectFile.h"
#include "fixtures/EffectRecordWriter.h"
#include "sarnic/res/CResHelper.h"
#include "support/TestWorld.h"

namespace {

CGameEffect* Make(WORD nOpcode, LONG nParam1, DWORD dwParam2)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.targetType = 2;
    record.effectAmount = nParam1;
    record.dwFlags = dwParam2;
    CResRef("FUZZ").CopyToResRef(record.res);
    return CGameEffect::CreateFromItemEffect(&record, POINT{40, 50}, -1, POINT{50, 50});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        fixtures::EffectFields strength;
        strength.nOpcode = 44;
        pWorld->Resources().Add("FUZZ.EFF", fixtures::WriteEffectFile(strength));
        pWorld->Resources().Load();
        return pWorld;
    }();
    static CGameArea* s_pArea = s_pWorld->AddArea("AR0001");
    static CGameSprite* s_pSprite = s_pWorld->Creature(s_pWorld->AddCreature(s_pArea, POINT{50, 50}));
    static CRes* s_pFile = CResHelperGetResObject(CResRef("FUZZ"), TARSEN_RESTYPE_EFF, TRUE);
    static DWORD s_nTick = 1000;
    if (s_pFile == nullptr)
        return 0;
    s_pWorld->App().cDimm.WriteResToDirectory(CString(s_pWorld->Resources().Folder().Path().c_str()), s_pFile,
                                              pData, (DWORD)nSize);
    CGameEffectFile::ForgetRecords();
    s_pWorld->SetClock(++s_nTick);
    if (s_pSprite->m_animation == nullptr)
        s_pSprite->m_animation.reset(new CGameAnimationType);
    s_pSprite->m_nHitPoints = 50;
    s_pSprite->m_baseStats.SetStateFlags(0);
    s_pWorld->Game().m_bEndGameStarted = FALSE;
    s_pSprite->m_aEffects.RemoveAllEffects();
    s_pSprite->m_equippedEffects.RemoveAllEffects();
    const uint8_t nPick = nSize > 20 ? pData[20] : 0;
    for (DWORD nField = 2; nField <= 9; ++nField)
        s_pSprite->AddEffect(Make(177, nPick & 1 ? 0 : nPick, nField), 1, TRUE, FALSE);
    if (CGameEffect* pOnItem = Make(182, 0, 0)) {
        pOnItem->m_resource = CResRef("SWORD");
        pOnItem->m_resource2 = CResRef("FUZZ");
        s_pSprite->AddEffect(pOnItem, 1, TRUE, FALSE);
    }
    s_pSprite->AddEffect(Make(183, 1, 20), 1, TRUE, FALSE);
    s_pSprite->ApplyEffectPass();
    s_pSprite->ApplyEffectPass();
    return 0;
}
