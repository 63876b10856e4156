// Hands arbitrary bytes to the item kind as loaded data and reads every ability's effects;
// then, as the item file of a world, asks an item over it every question the game asks.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/res/CResItem.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {

void AskEverything(CItem& item, CGameSprite& sprite)
{
    // Volatile, so every answer counts as used and the sums can't be optimized away.
    volatile DWORD nSum = 0;
    nSum = nSum + item.GetAbilityCount() + item.GetItemType() + item.GetItemFlags() + item.GetUsability() +
           item.GetKitUsability() + item.GetAppearanceCode() + item.GetNameRef() + item.GetIdentifiedNameRef() +
           item.GetDescriptionRef() + item.GetMaxStackAmount() + item.GetPrice() + item.GetWeight() +
           item.GetLoreValue() + item.GetMinLevel() + item.GetMinStrength() + item.GetMinIntelligence() +
           item.GetMinDexterity() + item.GetMinWisdom() + item.GetMinConstitution() + item.GetMinCharisma() +
           item.GetCriticalMultiplier() + (DWORD)item.GetMaxEffectPower();
    nSum = nSum + item.GetIcon().GetLow() + item.GetGroundIcon().GetLow() + item.GetUsedUpItem().GetLow() +
           item.GetDescriptionPicture().GetLow();
    CItemWeaponInfo info;
    item.GetWeaponInfo(&info);
    // Starts at -1 to try an index below the first ability. Each count is read before it is
    // overwritten, with 1 for n = -1 up to 4 for n = 2 + 1.
    for (int n = -1; n < 4; ++n) {
        nSum = nSum + item.GetUsageCount(n) + item.GetMaxUsageCount(n);
        item.SetUsageCount(n, (WORD)(n + 2));
    }
    // Bounded: the game asks for a few abilities and effects, the file may claim thousands.
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 8; ++b)
            delete item.CreateAbilityEffect(a, b);
    // The ability pointer is asked for only while the item's data is demanded; Release pairs with
    // a Demand that succeeded.
    if (item.Demand()) {
        nSum = nSum + item.GetCriticalRangeBonus(item.GetAbility(0));
        item.Release();
    }
    CString sCode;
    nSum = nSum + item.GetAnimationSlot(sCode, &sprite);
    // All four slots are equipped before the first is unequipped, so the same item is worn several
    // times over on one creature.
    for (int nSlot : {1, 43, 44, 45})
        item.Equip(&sprite, nSlot, FALSE);
    for (int nSlot : {1, 43, 44, 45})
        item.Unequip(&sprite, nSlot, TRUE, FALSE);
    DWORD nHeader = 0;
    std::vector<DWORD> aLines;
    item.GetUsabilityLines(nHeader, aLines);
    // Copied last, so the copy is made from an item whose usage counts have changed and which has
    // been equipped and unequipped.
    CItem copy(item);
    nSum = nSum + copy.GetWeight();
}

} // namespace

// Runs the same bytes through two routes: first a CResItem filled by hand, then a CItem that finds
// them by name through the world's resources. The second route runs even when the first refuses
// the data.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CResItem item;
    item.m_pData = new BYTE[nSize + 1];
    std::memcpy(item.m_pData, pData, nSize);
    item.m_nResSize = (DWORD)nSize;
    item.m_dwFlags = CRES_LOADED;
    if (item.Demand() != nullptr) {
        volatile BYTE nSum = 0;
        // Ends at the first index with no ability. Reading the last byte of each effect record
        // shows that the whole record lies inside the copied data, not just its start.
        for (DWORD i = 0; item.GetAbility(i) != nullptr; ++i)
            for (DWORD j = 0; j < item.GetAbilityEffectCount(i); ++j)
                if (const BYTE* pEffect = item.GetAbilityEffect(i, j))
                    nSum = nSum + pEffect[CRESITEM_EFFECT_BYTES - 1];
        for (int n = 0; n < item.GetEffectCount(); ++n)
            nSum = nSum + item.GetEffect((DWORD)n)[CRESITEM_EFFECT_BYTES - 1];
        item.Release();
    }

    // A well-formed FUZZ.ITM is registered once so the name resolves; each input then replaces its
    // contents.
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->Resources().Add("FUZZ.ITM", fixtures::WriteAbilityFile(fixtures::AbilityFile()));
        pWorld->Resources().Load();
        return pWorld;
    }();
    static const CString s_sFolder = (s_pWorld->Resources().Application().Folder().Path() / "fuzz").string().c_str();
    CRes* pRes = s_pWorld->Resources().Dimm().GetResObject(CResRef("FUZZ"), TARSEN_RESTYPE_ITM, FALSE);
    if (pRes == nullptr || !pRes->WriteToDirectory(s_sFolder + "/", pData, (DWORD)nSize)) {
        s_pWorld->Resources().Dimm().ReleaseResObject(pRes);
        return 0;
    }
    {
        CGameSprite sprite;
        sprite.m_animation = std::make_unique<CGameAnimationType>(0x6200);
        CItem fuzzed(CResRef("FUZZ"), 3, 2, 1, 0, 0);
        AskEverything(fuzzed, sprite);
    }
    s_pWorld->Resources().Dimm().ReleaseResObject(pRes);
    return 0;
}
