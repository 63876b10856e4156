// VelkaraCProjectileAreaClasses.h — the family of the game's area classes: the one table of
// what each constructor sets (radius, the burst's three visual records, sounds, timing and
// flight), the maker by projectile type, and the small pieces the classes' own choices of
// victims share (a shared hold on an object by id, the d4, the budget and count selections).
// Update thread only.
#pragma once
#include <vector>

#include "Tarsen/objects/CGameObjectArray.h"
#include "platform/WinTypes.h"

class CGameObject;
class CGameSprite;
class CRuleTables;
class VelkaraCProjectileArea;

constexpr WORD VELKARACPROJECTILEAREACLASSES_RADIUS = 256; // before each class's own
constexpr int VELKARACPROJECTILEAREACLASSES_DSPELL_DICE = 11;
constexpr DWORD VELKARACPROJECTILEAREACLASSES_DSPELL_CLASSES = 0x600;
constexpr LONG VELKARACPROJECTILEAREACLASSES_DSPELL_MAX_LEVEL = 9;
constexpr LONG VELKARACPROJECTILEAREACLASSES_PWKILL_BUDGET = 200;
constexpr LONG VELKARACPROJECTILEAREACLASSES_PWKILL_MAX_HP = 100;
constexpr LONG VELKARACPROJECTILEAREACLASSES_SOPAIN_BUDGET = 150;
constexpr LONG VELKARACPROJECTILEAREACLASSES_LEVEL_BUDGET_MAX = 4;
constexpr LONG VELKARACPROJECTILEAREACLASSES_ICLOUD_PERIOD = 100;
constexpr LONG VELKARACPROJECTILEAREACLASSES_AURA_PERIOD = 100;
constexpr LONG VELKARACPROJECTILEAREACLASSES_BREATH_TICK = 7;
constexpr LONG VELKARACPROJECTILEAREACLASSES_TRAP_PERIOD = 5;
constexpr LONG VELKARACPROJECTILEAREACLASSES_TRAP_RANGE = 100;
constexpr int VELKARACPROJECTILEAREACLASSES_FEEDBACK_MISSED = 57;  // string 26518
constexpr int VELKARACPROJECTILEAREACLASSES_FEEDBACK_INDOORS = 90; // string 41008
constexpr DWORD VELKARACPROJECTILEAREACLASSES_FIRST_UNFLAGGED = 0x4000;
constexpr DWORD VELKARACPROJECTILEAREACLASSES_ALL_UNFLAGGED = 0x8000;
constexpr DWORD VELKARACPROJECTILEAREACLASSES_TURN_IMMUNE = 0x8;
constexpr DWORD VELKARACPROJECTILEAREACLASSES_TURN_FEAT = 33;
constexpr DWORD VELKARACPROJECTILEAREACLASSES_TURN_SOURCE_OPCODE = 280;
constexpr DWORD VELKARACPROJECTILEAREACLASSES_ABJURA_OPCODE = 450;
constexpr const char* VELKARACPROJECTILEAREACLASSES_PORTAL_STATIC = "1105MS1";
constexpr WORD VELKARACPROJECTILEAREACLASSES_PORTAL_EFFECT = 71;
constexpr WORD VELKARACPROJECTILEAREACLASSES_PORTAL_MESSAGE_TYPE = 4167;
// The portal's five points belong to the one area that has the portal.
constexpr POINT VELKARACPROJECTILEAREACLASSES_PORTAL_POINTS[] = {
    {576, 320}, {607, 351}, {553, 341}, {543, 300}, {617, 295}};

// Sets what the class's row of the table names; a class without a row keeps the defaults.
void ApplyAreaClassRow(VelkaraCProjectileArea& area, const char* pszClass);
// The area class the type builds, with its type's settings but not yet its caster's; null for
// a type that is not an area class.
VelkaraCProjectileArea* CreateAreaClass(WORD nProjectileType);
// Whether the type builds one of the area classes.
BOOL IsAreaClassType(WORD nProjectileType);

// rand() % 4 + 1.
LONG RollD4();
// The game's rule tables, null outside a game.
const CRuleTables* AreaClassRules();
// The creatures of the list picked by the enchantments' count k of 1-4.
enum class EnchanRule { General1, General2, General4, NotGeneral4 };
std::vector<LONG> SelectEnchanTargets(const std::vector<LONG>& aIds, EnchanRule rule);
// The creatures, in list order, whose hit points h fit h <= nMaxHitPoints and h <= the budget
// left; each one chosen spends h.
std::vector<LONG> SelectByHitPoints(const std::vector<LONG>& aIds, LONG nBudget, LONG nMaxHitPoints);
// A carrier of the area's effects to the object at the point, fired from the area.
void FireCarrier(VelkaraCProjectileArea& area, LONG nTargetId, const POINT& ptTarget);

// A shared hold of the update thread on an object by id, given up when it goes out of scope
// or on Release; no wait: an object another thread holds exclusively is not had.
class AreaClassHold {
public:
    explicit AreaClassHold(LONG nId);
    ~AreaClassHold() { Release(); }
    AreaClassHold(const AreaClassHold&) = delete;
    AreaClassHold& operator=(const AreaClassHold&) = delete;

    BOOL Ok() const { return m_pObject != nullptr; }
    CGameObject* Get() const { return m_pObject; }
    // The object as a creature, null for anything else.
    CGameSprite* Sprite() const;
    void Release();

private:
    LONG m_nId;
    CGameObject* m_pObject = nullptr;
};
