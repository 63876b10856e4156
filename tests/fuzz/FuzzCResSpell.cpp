// Hands arbitrary bytes to the spell kind as loaded data and reads every ability's effects;
// then, as the spell file of a world, asks a spell over it every question the game asks.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/res/CResSpell.h"
#include "Tarsen/rules/CSpell.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

// Each input takes two paths: first as the bytes of a free-standing spell resource whose records
// are read directly, then as a file written to a fuzz folder and opened by name through a CSpell.
// The world and the folder name are statics built on the first run, so later runs only rewrite the
// file. The resource object is fetched before the write and released after the CSpell is gone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CResSpell spell;
    // The extra byte keeps the allocation non-empty for an empty input; m_nResSize below holds the
    // true size, so the spare byte is not part of the resource.
    spell.m_pData = new BYTE[nSize + 1];
    std::memcpy(spell.m_pData, pData, nSize);
    spell.m_nResSize = (DWORD)nSize;
    spell.m_dwFlags = CRES_LOADED;
    if (spell.Demand() != nullptr) {
        // Volatile, so the compiler has to keep the reads whose results are otherwise unused.
        volatile BYTE nSum = 0;
        // The first null ability ends the walk. Each effect is read at its last byte, so a record
        // that only partly fits the data would be read past its end.
        for (DWORD i = 0; spell.GetAbility(i) != nullptr; ++i)
            for (DWORD j = 0; j < spell.GetAbilityEffectCount(i); ++j)
                if (const BYTE* pEffect = spell.GetAbilityEffect(i, j, 20))
                    nSum = nSum + pEffect[CRESSPELL_EFFECT_BYTES - 1];
        for (int n = 0; n < spell.GetEffectCount(); ++n)
            nSum = nSum + spell.GetEffect((DWORD)n)[CRESSPELL_EFFECT_BYTES - 1];
        spell.Release();
    }

    // Built once and never deleted. The default spell file gives SPIN126 an entry that
    // GetResObject can find before any input has been written.
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->Resources().Add("SPIN126.SPL", fixtures::WriteAbilityFile(fixtures::AbilityFile()));
        pWorld->Resources().Load();
        return pWorld;
    }();
    static const CString s_sFolder = (s_pWorld->Resources().Application().Folder().Path() / "fuzz").string().c_str();
    CRes* pRes = s_pWorld->Resources().Dimm().GetResObject(CResRef("SPIN126"), TARSEN_RESTYPE_SPL, FALSE);
    if (pRes == nullptr || !pRes->WriteToDirectory(s_sFolder + "/", pData, (DWORD)nSize)) {
        s_pWorld->Resources().Dimm().ReleaseResObject(pRes);
        return 0;
    }
    {
        CSpell fuzzed(CResRef("SPIN126"));
        volatile DWORD nSum = 0;
        nSum = nSum + fuzzed.GetAbilityCount() + fuzzed.GetLevel() + fuzzed.GetSpellType() +
               fuzzed.GetExclusionFlags() + fuzzed.GetSchool() + fuzzed.GetFlags() + fuzzed.GetCastingGraphics() +
               fuzzed.GetNameRef() + fuzzed.GetDescriptionRef() + fuzzed.GetCastingEffectCount();
        CResRef icon;
        fuzzed.GetIcon(&icon);
        (void)fuzzed.GetAbility(0);
        // Asks for indices 0 to 7 whatever the file's effect count, so indices past the end are
        // tried too; deleting a null result does nothing.
        for (int n = 0; n < 8; ++n)
            delete fuzzed.CreateCastingEffect(n);
        CGameSprite sprite;
        CAIObjectType type;
        type.m_dwClassMask = 0x604;
        sprite.SetAIType(type);
        sprite.m_derivedStats.SetClassLevel(11, 5);
        sprite.m_derivedStats.SetClassLevel(3, 2);
        sprite.m_derivedStats.m_nKit = 0x40800;
        sprite.m_spells[6].Add(0, 6, 1, 1, 0);
        sprite.SetFeat(60, 1);
        // Two casters, three abilities and eight effects make 48 requests. The casts give both
        // list elements one type, which the braced list needs.
        for (CGameObject* pCaster : {(CGameObject*)nullptr, (CGameObject*)&sprite}) {
            for (int a = 0; a < 3; ++a) {
                for (int b = 0; b < 8; ++b) {
                    CSpellEffectRequest request;
                    request.nAbility = a;
                    request.nEffect = b;
                    request.pCaster = pCaster;
                    request.nCastingClass = 3;
                    // One of the two bits in the sprite's kit, 0x40800 being 0x40000 plus 0x800;
                    // casting class 3 is likewise one of the two classes given levels above.
                    request.dwKit = 0x40000;
                    delete fuzzed.CreateAbilityEffect(request);
                }
            }
        }
        nSum = nSum + fuzzed.IsUsableBy(&sprite);
    }
    s_pWorld->Resources().Dimm().ReleaseResObject(pRes);
    return 0;
}
