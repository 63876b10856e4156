// VelkaraMisc.h — free helpers of the rules code: dice and step geometry, the creature
// predicates that conditional effects, immunities, projectiles and combat test, builders of one
// effect aimed at a creature, the damage adjustment by damage type, the rogue's extra dice,
// whether a creature can avoid a reflex effect on a save, a spell's effects for a caster
// level, a feedback line over a creature, a spell's action-bar button and the display name of
// an item or spell. Nothing here keeps state; rolls take the calling thread's CrtRand.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

class CGameEffect;
class CGameObject;
struct CQuickButtonData;
class CString;
class CGameSprite;
class CResRef;

// The sum of nCount rolls of rand() % nSides + 1 (1 each for no sides); 0 for no count.
int RollDice(int nCount, int nSides);
// The fixed step of one of the 16 facings (0 down the screen, 4 toward -x); a facing outside
// 0-15 is a caller's error: reported, (0, 0).
POINT GetDirectionOffset(int nDirection);
// ptStart moved nLength along (dx, dy), each coordinate truncated; the start for no vector.
POINT MovePointAlongVector(const POINT& ptStart, LONG dx, LONG dy, LONG nLength);

// A line over the creature's name: the text of nStrref alone for nNumber 0, else "text (n)".
// Nothing for -1, for an empty text, or while the feedback options leave out the start lines.
void DisplayStrrefFeedback(CGameSprite* pSprite, LONG nStrref, LONG nNumber);

// The creature predicates; each is FALSE for a null creature.
BOOL IsGeneralType1(CGameSprite* pSprite);
BOOL IsGeneralType2(CGameSprite* pSprite);
BOOL IsGeneralType4(CGameSprite* pSprite);
BOOL IsStat14AtLeast100(CGameSprite* pSprite);
BOOL IsStat15AtLeast100(CGameSprite* pSprite);
BOOL IsRaceInSetC(CGameSprite* pSprite);
BOOL IsRace152(CGameSprite* pSprite);
BOOL IsRace159Or162(CGameSprite* pSprite);
BOOL IsAnimationInSetA(CGameSprite* pSprite);
BOOL IsCreatureInSetD(CGameSprite* pSprite);
BOOL IsRace2(CGameSprite* pSprite);
BOOL IsRace166(CGameSprite* pSprite);
BOOL IsRace3(CGameSprite* pSprite);
BOOL HasState40000(CGameSprite* pSprite);
BOOL IsRace156(CGameSprite* pSprite);
BOOL IsAnimationE708(CGameSprite* pSprite);
BOOL IsAlignmentX1(CGameSprite* pSprite);
BOOL IsAlignmentX2(CGameSprite* pSprite);
BOOL IsAlignmentX3(CGameSprite* pSprite);
BOOL HasPaladinClass(CGameSprite* pSprite);
// An opponent of its specifier within its sight range in its area.
BOOL IsOpponentNear(CGameSprite* pSprite);
BOOL IsAnimationInSetE(CGameSprite* pSprite);
BOOL IsNotCreatureInSetF(CGameSprite* pSprite);
BOOL IsCreatureInSetB(CGameSprite* pSprite);
BOOL IsGender1(CGameSprite* pSprite);
BOOL IsAlignment1X(CGameSprite* pSprite);
BOOL IsAlignment3X(CGameSprite* pSprite);
BOOL IsDeadState(CGameSprite* pSprite);
BOOL IsEA2(CGameSprite* pSprite);
BOOL IsRace1To6(CGameSprite* pSprite);
BOOL IsFriendlySide(CGameObject* pObject);
// Both allegiances at most 15, or both at least 200.
BOOL IsSameSide(CGameObject* pA, CGameObject* pB);
// One at most 30 and the other at least 200, in either order.
BOOL IsOpposingSide(CGameObject* pA, CGameObject* pB);
BOOL IsSameAlignment(CGameObject* pA, CGameObject* pB);
BOOL IsSameAlignmentX(CGameObject* pA, CGameObject* pB);

// The effect builders: one new effect from a cleared record (probability 100, target type 2),
// aimed at the creature's position with the creature as source; the caller owns it and adds
// it, as a rule through an add-effect message. Null when the opcode builds nothing.
CGameEffect* MakeDamageEffect(CGameSprite* pSprite, DWORD dwDamageType, LONG nDice, LONG nSides, LONG nAmount,
                              BYTE nPower, DWORD dwSave);
CGameEffect* ApplyDamageEffectTo(CGameSprite* pSprite, LONG nDice, LONG nSides, LONG nAmount, BYTE nPower,
                                 DWORD dwSave);
CGameEffect* ApplyDamage80000EffectTo(CGameSprite* pSprite, LONG nDice, LONG nSides, LONG nAmount, BYTE nPower,
                                      DWORD dwSave);
CGameEffect* ApplyDamage20000EffectTo(CGameSprite* pSprite, LONG nDice, LONG nSides, LONG nAmount, BYTE nPower,
                                      DWORD dwSave);
CGameEffect* ApplyDamage0EffectTo(CGameSprite* pSprite, LONG nDice, LONG nSides, LONG nAmount, BYTE nPower,
                                  DWORD dwSave);
CGameEffect* ApplyEffect287To(CGameSprite* pSprite, DWORD nDuration);
CGameEffect* ApplyStrEffectTo(CGameSprite* pSprite, LONG nParam1, DWORD nDuration, BYTE nPower);
CGameEffect* ApplyBerserkEffectTo(CGameSprite* pSprite, DWORD nDuration, BYTE nPower, DWORD dwSave);
CGameEffect* ApplyPortraitIconEffectTo(CGameSprite* pSprite, DWORD nParam2, DWORD nDuration, BYTE nPower,
                                       DWORD dwSave);
CGameEffect* ApplyDisplayStringEffectTo(CGameSprite* pSprite, LONG nParam1, BYTE nPower, DWORD dwSave);
CGameEffect* ApplyVisualEffectTo(CGameSprite* pSprite, DWORD nParam2, BYTE nPower, DWORD dwSave);
// A duration of 0 makes it permanent.
CGameEffect* ApplyHitPointsEffectTo(CGameSprite* pSprite, LONG nParam1, DWORD nDuration, BYTE nPower,
                                    BYTE nTargetType);
CGameEffect* ApplyEffect206To(CGameSprite* pSprite, const CResRef& resource, DWORD nParam2, DWORD nDuration,
                              BYTE nPower, BYTE nTargetType);
CGameEffect* RemoveEffectsOfOpcode(CGameSprite* pSprite, DWORD nParam2, BYTE nPower);
CGameEffect* ApplyEffect128To(CGameSprite* pSprite, DWORD nDuration, BYTE nPower, DWORD dwSave);
CGameEffect* ApplyStunEffectTo(CGameSprite* pSprite, DWORD nDuration, BYTE nPower, DWORD dwSave);
CGameEffect* ApplyUnsummonEffectTo(CGameSprite* pSprite, DWORD nDuration, BYTE nPower);
// No creature: no source and no position.
CGameEffect* MakeEffect232(BYTE a, BYTE b, BYTE c, BYTE d);

// A damage effect's amount p becomes p + m * (p + dice * sides / 2) / 100 with m the
// creature's percentage modifier for the damage type (its high word); other opcodes, other
// types and a modifier of 0 leave it.
void AdjustDamageForResistance(const CGameSprite* pSprite, CGameEffect* pEffect);
// The rogue's extra six-sided dice: (rogue level - 1) / 2 + 1 with the rogue bit, else 0.
int GetClassAbilityUses(CGameSprite* pSprite);
constexpr int GetMaxClassAbilityUses() { return 6; }
constexpr DWORD GetClassAbilityEffectDuration() { return 21; }

// FALSE when its base rogue level is below 2 and it has no monk level, when its derived state
// has any bit of 0x829, in sequence 5, or in medium or heavy armour (kinds 2 and 3).
BOOL CanAvoidEffectOnSave(CGameSprite* pSprite);
// Appends to aEffects the effects of the last ability of the spell whose minimum level the
// caster level reaches (none below the first), each aimed at the target's position with the
// target as its source; the caller owns them. Nothing for a missing spell.
void ApplySpellToTarget(std::vector<CGameEffect*>& aEffects, CGameSprite* pTarget, const CResRef& spell,
                        BYTE nCasterLevel);

// A new action-bar button for the spell: its first ability's icon and target, the spell's
// name, a count of 1; the caller owns it. Null for a spell that cannot be had or has no
// ability.
CQuickButtonData* MakeSpellButtonData(const CResRef& spell);
// The identified name of the item of that name, else the name of the spell of that name;
// empty for neither and for an empty name.
CString GetResourceDisplayName(const CResRef& resource);
