// CGameEffectFile.h — effects built from effect files (type 1016) for the effects that apply
// or carry one (177, 182, 183): the file's record through CResEffect, an effect of its opcode
// from the factory with no source, its whole saved state copied and its three names
// normalised. A file is read once per creature and tick: the records are kept by name until
// another creature or another tick asks. Files that apply files (one naming itself, or a
// ring of them) stop at a depth of eight on one creature, reported once. Update thread only.
#pragma once
#include "platform/WinTypes.h"

class CGameEffect;
class CGameSprite;
class CResRef;

constexpr int CGAMEEFFECTFILE_MAX_DEPTH = 8;

class CGameEffectFile {
public:
    // The new effect of the file, the caller's; null for a missing or refused file and an
    // opcode that builds nothing (a missing file is reported once per name).
    static CGameEffect* Build(const CResRef& resource, CGameSprite* pSprite);
    // Forgets the kept records (a test's fresh start; game data changed).
    static void ForgetRecords();

    // Held while an effect built from a file is applied to the creature: Entered() is FALSE
    // (and nothing may be applied) once eight are applied inside one another.
    class CDepthGuard {
    public:
        explicit CDepthGuard(CGameSprite* pSprite);
        ~CDepthGuard();
        CDepthGuard(const CDepthGuard&) = delete;
        CDepthGuard& operator=(const CDepthGuard&) = delete;
        BOOL Entered() const { return m_bEntered; }

    private:
        LONG m_nId;
        BOOL m_bEntered;
    };
};
