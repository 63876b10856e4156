// CGameEffectSummonFamiliar.h — opcode 192: the party's leader calls the familiar the game chooses
// for its alignment and arcane level, near the effect's target point. The familiar joins the
// familiar list as a global creature of allegiance 3; the caster's maximum hit points rise by the
// familiar's, and the familiar carries the penalty its death costs the leader (195) and the game's
// familiar flag (196). Refused aloud for a creature that does not lead the party or while a
// familiar lives; a choice that is empty or a file that will not load is reported and makes
// nothing. Acts once.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectSummonFamiliar : public CGameEffectCopy<CGameEffectSummonFamiliar> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;

    static constexpr DWORD STRREF_FAMILIAR_PRESENT = 8537;
    static constexpr DWORD STRREF_NOT_LEADER = 8538;

private:
    // The familiar's place and entry into the caster's area.
    void Place(CGameSprite* pSprite, CGameSprite* pFamiliar);
    // The three effects of the pair, sent as messages.
    void SendEffects(CGameSprite* pSprite, CGameSprite* pFamiliar);
};
