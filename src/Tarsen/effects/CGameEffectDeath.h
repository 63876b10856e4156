// CGameEffectDeath.h — the death of a creature (opcodes 13, 420 and 428): the dead state, how
// the body ends by its kind (m_param2), the clean-up of its effects, actions, selection and
// summons, its items dropped, its scripts and the peers told, and the end of the game when the
// party is gone. A forced death goes on even while the game is in its end state.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

// Death kinds (m_param2).
constexpr DWORD CGAMEEFFECTDEATH_DISSOLVE = 0x0;
constexpr DWORD CGAMEEFFECTDEATH_BURN = 0x1;
constexpr DWORD CGAMEEFFECTDEATH_CHUNKS = 0x2;
constexpr DWORD CGAMEEFFECTDEATH_NORMAL = 0x4;
constexpr DWORD CGAMEEFFECTDEATH_GORY = 0x8;
constexpr DWORD CGAMEEFFECTDEATH_STONE = 0x10;
constexpr DWORD CGAMEEFFECTDEATH_FROZEN = 0x20;
constexpr DWORD CGAMEEFFECTDEATH_STONE_SHATTER = 0x40;
constexpr DWORD CGAMEEFFECTDEATH_ICE_SHATTER = 0x80;
constexpr DWORD CGAMEEFFECTDEATH_ELECTRIC = 0x100;
constexpr DWORD CGAMEEFFECTDEATH_COLLAPSE = 0x200;
constexpr DWORD CGAMEEFFECTDEATH_GORY_ACTION = 0x400;
constexpr DWORD CGAMEEFFECTDEATH_PLAIN = 0x800;

class CGameEffectDeath : public CGameEffectCopy<CGameEffectDeath> {
public:
    CGameEffectDeath(const ITEM_EFFECT& effect, const POINT& ptSource, LONG nSourceId, LONG nTargetX, LONG nTargetY,
                     BYTE nPlacement, BOOL bForced = FALSE);
    // The death; done, 1. A kind outside the table is reported once and dies as kind 4.
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // Triggers 37 (died) for the creature and 75 (killed) for a source that saw it alive.
    void OnAddSpecific(CGameSprite* pSprite) override;
    // The base line, but none for a body already dead, stone or frozen, nor with param1 1.
    void DisplayFeedback(CGameSprite* pSprite) override;
    void CopyMembersFrom(const CGameEffectDeath& source) { m_forced = source.m_forced; }

    // The kind as it plays: gory kinds become 4 without the hidden option and for the
    // animations that have no gory deaths; unknown kinds become 4 (reported).
    static DWORD NormalizeKind(CGameSprite* pSprite, DWORD dwKind);

    BOOL m_forced = FALSE;

private:
    // Steps of ApplyEffect.
    void CheckEndOfGame(CGameSprite* pSprite);
    void QueueFollowUp(CGameSprite* pSprite, DWORD dwKind);
    void CleanUp(CGameSprite* pSprite);
    // The kind's row: hit points, states and further steps; FALSE when the lying-down steps
    // are skipped.
    BOOL ApplyKind(CGameSprite* pSprite, DWORD dwKind, BOOL& bGore, BOOL& bAction);
    // nGore: 0 none, 1 the pieces thrown, 2 the body bursting.
    void LieDown(CGameSprite* pSprite, BYTE nGore, BOOL bAction);
    void ReleaseCreature(CGameSprite* pSprite, BOOL bLocal);
};
