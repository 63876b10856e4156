// CGameEffectConditionBase.h — what the condition, control, poison and identity
// effects share. A condition is bits of the state word (the derived word every
// pass, the base word when permanent), a spell-state bit, a portrait icon and a
// line shown on its first application; a cure clears the bits and takes the
// effects that cause them out of both lists. Update thread, inside the
// creature's effect pass.
#pragma once
#include <atomic>

#include "Tarsen/effects/CGameEffect.h"

class CAIObjectType;
class CGameObject;
class CPeriodicEvent;

class CGameEffectConditionBase : public CGameEffect {
public:
    using CGameEffect::CGameEffect;

    // One question to the object table about a source, never a wait: held
    // (release it with FreeSource), busy (another thread has it: try again next
    // pass) or gone for good.
    enum SourceAnswer : BYTE { SOURCE_HELD, SOURCE_BUSY, SOURCE_GONE };
    static SourceAnswer ShareSource(LONG nId, CGameObject** ppObject);
    static void FreeSource(LONG nId);

protected:
    BOOL IsPermanent() const { return GetTimingMode() == CGAMEEFFECT_TIMING_PERMANENT; }
    // The derived state word |= the bits; with bBaseToo the creature file's word
    // as well.
    static void SetState(CGameSprite* pSprite, DWORD dwBits, BOOL bBaseToo = FALSE);
    // Cleared in the derived and the base word.
    static void ClearState(CGameSprite* pSprite, DWORD dwBits);
    static BOOL HasState(CGameSprite* pSprite, DWORD dwBits);
    static BOOL HasSpellState(CGameSprite* pSprite, DWORD nState);
    static void ClearSpellState(CGameSprite* pSprite, DWORD nState);
    // The visual-state word the creature's drawing reads.
    static void SetVisualBit(CGameSprite* pSprite, DWORD nBit);
    // The string under the creature's name, on the first application only.
    void Feedback(CGameSprite* pSprite, DWORD nStrref);
    // A glow over the whole creature; nothing for one without an animation.
    void Glow(CGameSprite* pSprite, BYTE nRed, BYTE nGreen, BYTE nBlue, BYTE nPeriod);
    static void Remove(CGameSprite* pSprite, DWORD nOpcode, LONG nParam2 = -1);
    static BOOL IsEndGame();
    // The flag the action handlers test: what the creature does now is broken
    // off.
    static void Interrupt(CGameSprite* pSprite);
    // Only the strongest change of an ability counts in a pass: value v against
    // the strongest s so far (0 strength, 3 dexterity, 4 constitution) moves the
    // bonus by v - s.
    static void StackAbility(CGameSprite* pSprite, int nAbility, LONG nValue);
    // The effect of a record this code fills, the caller's; null for a refused
    // opcode.
    static CGameEffect* Build(ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId, const POINT& ptTarget);
    // Into the creature's timed list through its intake, applied at once.
    static void Give(CGameSprite* pSprite, CGameEffect* pEffect);
    // To the creature in an add-effect message from itself.
    static void Send(CGameSprite* pSprite, CGameEffect* pEffect);
    // The walk stops: move scale 0 and, on the first application, a sequence
    // message.
    void HoldStill(CGameSprite* pSprite);
    // A SETSEQUENCE effect that stands the creature up when this effect runs
    // out.
    void GiveWakeUp(CGameSprite* pSprite);
    // The effects of a spell cast by the creature itself at the low byte of the
    // caster level, stamped with this effect's parent, target and caster level,
    // given without the checks.
    void GiveSpellOfSelf(CGameSprite* pSprite, const CResRef& spell);
    // A new animation object for the id with the creature's own colours and
    // facing, its personal space moved on the search map; the worn items' looks
    // and the idle sequence follow.
    static void ReplaceAnimation(CGameSprite* pSprite, WORD nId);
    // The creature's count of mirror images, told to every machine (when the game runs).
    static void SendImageCount(CGameSprite* pSprite, BYTE nCount);
    // The event among the creature's periodic events, with this effect's source and name; an
    // event the data left invalid is dropped (FALSE).
    BOOL AddPeriodicEvent(CGameSprite* pSprite, CPeriodicEvent* pEvent) const;
    // The object types changed for this pass only: the next pass starts from the
    // kept ones.
    static void MarkTypeChanged(CGameSprite* pSprite);
    // The creature on side nSide for this pass: its live and derived allegiance, the types
    // marked changed.
    static void TakeSideForThePass(CGameSprite* pSprite, BYTE nSide);
    // Whether the object holds a slot of the game's party.
    static BOOL IsPartyMember(LONG nId);
    // The side decided on a first pass, kept in the dice fields, forgotten (-1): the next pass
    // asks the source again.
    void ForgetSideDecision();
    // The object types a pass gives the creature: live at once and derived for the pass; kept as
    // its own for a permanent change, else marked changed for this pass only.
    static void SetObjectTypes(CGameSprite* pSprite, const CAIObjectType& live, const CAIObjectType& derived,
                               const CAIObjectType& kept, BOOL bPermanent);
    // param1 more uses of every memorised spell of the levels param2 names (bit
    // n: level n + 1) in the derived spell lists of those of the classes the
    // creature has; the lists are copied from its own every pass, so the uses
    // never grow past one effect's share.
    void GiveSpellUses(CGameSprite* pSprite, const BYTE* pClasses, int nClasses);
    // What VISIBLE and DISPEL_INVISIBLE do: nothing under nondetection, else the
    // invisibility bits go and the invisibility effects with them.
    void MakeVisible(CGameSprite* pSprite);
    // Bad data is worth one line a run, not one a pass.
    static void ReportOnce(std::atomic<BOOL>& bReported, LPCSTR pszText);
    // The side a charm kept from an earlier pass, or from data, in the dice: the count its
    // allegiance byte, the sides its party flag 0 or 1; values outside are held to them and
    // reported once, with pszText.
    void ReadKeptSide(std::atomic<BOOL>& bReported, LPCSTR pszText, BYTE& nSide, BOOL& bParty);
    // Seconds as ticks of the clock.
    static constexpr DWORD TICKS_PER_SECOND = 15;
    static DWORD Now() { return GetGameTime(); }
};
