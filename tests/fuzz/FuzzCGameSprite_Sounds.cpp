// Reads an arbitrary section of the sound table into a creature's animation sound lists: any
// names, frames and lengths are taken as far as they go.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/res/CMemINI.h"
#include "support/WalkingAnimation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string sText = "[MWALK]\r\n" + std::string((const char*)pData, nSize);
    CMemINI table;
    table.ParseText(sText.data(), (DWORD)sText.size(), "FUZZ");
    CGameSprite sprite;
    sprite.m_animation.reset(new CWalkingAnimation);
    sprite.LoadAnimationSounds(table);
    if (CMemINISection* pSection = table.FindSection("MWALK"))
        for (int i = 0; i + 1 < pSection->GetCount(); ++i)
            sprite.ParseAnimationSoundList(*pSection->GetEntry(i), pSection->GetEntry(i + 1));
    return 0;
}
