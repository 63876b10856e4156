// CProjectile.h — the base of everything that carries effects from a source object to a target
// object or point: the carried effects, the flight state its subclasses move, its sound, and the
// arrival that hands the effects to the target in one message. Made only by CreateProjectile,
// owned by its maker until fired, by the area and the object table afterwards. Update thread
// only; other objects are reached by id through the object table.
#pragma once
#include <memory>
#include <vector>

#include "platform/WinTypes.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/sound/CSound.h"

class CGameAIBase;
class CGameEffect;
class CGameObjectArray;
class CGameSprite;

constexpr LONG CPROJECTILE_OBJECT_HEIGHT = 32;     // launch height from anything but a creature
constexpr WORD CPROJECTILE_FIRST_ID = 1;           // numbers of the catalogue
constexpr WORD CPROJECTILE_LAST_ID = 386;
constexpr WORD CPROJECTILE_LAST_VISUAL_GAP = 4096; // numbers above it are visual effects
constexpr DWORD CPROJECTILE_VISUAL_EFFECTS = 112;  // visual effects 0-111
constexpr int CPROJECTILE_SOUND_CHANNEL = 15;
constexpr int CPROJECTILE_TERRAIN_KINDS = 16;
constexpr DWORD CPROJECTILE_FEEDBACK_IMMUNE = 58;  // roll feedback of an immune target

class CProjectile : public CGameObject {
public:
    CProjectile();
    // Deletes the effects still carried and stops the sound; leaves the area through the base.
    ~CProjectile() override;
    CProjectile(const CProjectile&) = delete;
    CProjectile& operator=(const CProjectile&) = delete;

    // The only maker of projectiles: the class and settings of the number (1-386 the
    // catalogue, above 4096 a visual effect, anything else the plain projectile), with the
    // number minus 1 stored as its type. The source (may be null) fits some target selectors;
    // nExtra is read by the school glows only. The caller owns the result until Fire.
    static CProjectile* CreateProjectile(WORD nProjectileType, CGameAIBase* pSource, BYTE nExtra);
    // Visual effect nEffect (0-111) as a new, unplaced object of its row, stored type 4096 +
    // nEffect, the caller's until fired; null for another number. bDivine picks the divine
    // caster's sound where the row has two; a row with a tint lays it on pTarget when given.
    static CProjectile* CreateEffectProjectile(DWORD nEffect, CGameSprite* pTarget = nullptr, BOOL bDivine = FALSE);
    // The animation the visual effect's row names; null for none or another number.
    static const char* GetEffectAnimation(DWORD nEffect);
    // Whether a frame may name the number: the catalogue or a visual effect.
    static BOOL IsKnownId(WORD nId);
    // Projectiles the factory has made since the program started.
    static int s_nCreated;

    // The projectile takes the effect and marks it with its type.
    void AddEffect(CGameEffect* pEffect);
    // As AddEffect only outside a session or on its host: FALSE when the effect was not taken
    // and stays the caller's to delete.
    BOOL AddEffectIfHost(CGameEffect* pEffect);
    void ClearEffects();
    // 0 without m_bUseSourceHeight; CPROJECTILE_OBJECT_HEIGHT for anything but a creature;
    // else its animation's launch height.
    LONG GetSourceHeight(CGameObject* pSource);
    // Squared ground distance, rows counted 4/3: dx² + 16·dy²/9, in 64 bits.
    static int64_t GroundDistance(LONG dx, LONG dy);
    // The frame rectangle of a creature target for its middle; (0, 0, 64, 64) when it has none.
    static RECT TargetFrame(CGameObject* pTarget);
    // The two ends of a flight as its launch reads them.
    struct CLaunchEnds {
        POINT ptTarget{};      // the target's position; the point fired at without a target
        BOOL bTargetSprite = FALSE;
        RECT rTargetFrame{};   // a creature target's current frame; (0, 0, 64, 64) without one
        POINT ptSource{};
        BOOL bSourceSprite = FALSE;
        LONG nSourceHeight = 0; // GetSourceHeight of the source
        // Where it leaves: from a creature's hand, or from its feet when the target stands
        // within two search-map cells.
        POINT ptLaunch{};
    };
    // A flight's start: its source, target and area kept, and its ends read. FALSE without a
    // game or an area, or when the target (other than -1) or the source cannot be had: the
    // caller then deletes the projectile. Update thread.
    BOOL BeginLaunch(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, CLaunchEnds& ends);
    // The facing 0-15 from its position to the point in ground space (rows stretched by 4/3).
    SHORT GetDirection(LONG x, LONG y) const;
    // Stops its sound; an empty name plays nothing. Played on channel 15 of its area at its x, y.
    void PlaySound(const CResRef& sound, BOOL bLoop, BOOL bFireForget);
    // Where a projectile leaves the object: its position, the launch point of a container,
    // door or region; with bFromHand a creature's point moves out by its box and facing. The
    // point is left as it was when the object cannot be had, and for a tiled object or a
    // facing above 15 (both reported).
    static void GetLaunchPoint(LONG nObjectId, POINT& pt, BOOL bFromHand);
    // The source's point, and its area and GetSourceHeight where asked, read under a share of it
    // from the update thread; FALSE, nothing read, without a game or a source.
    BOOL ReadSource(LONG nSourceId, POINT& ptSource, CGameArea** ppArea = nullptr, LONG* pnHeight = nullptr);
    // A trail cloud of its trail colour where it flies, at its height: one each update of
    // flight while m_bTrail is set. Update thread.
    void LeaveTrail();
    // The visual effect of that name (a VEF) made in the area at the point, flying to the aim
    // point and standing at the height: its id, or -1 when the key table has no such effect,
    // its data are short or the object table is full. Update thread.
    static LONG CreateVisualEffect(const CString& sName, CGameArea* pArea, const POINT& pt, LONG nTargetId,
                                   const POINT& ptAim, LONG nHeight);
    // With a companion name: the companion made at the launch point toward the target and the
    // point, the peers told so that they show their own, and the companion given this speed
    // and the height it shares with the projectile. A companion that cannot be made leaves
    // the id -1 and the flight as it is. Update thread, before the projectile has its id.
    void LaunchCompanion(CGameArea* pArea, const POINT& ptLaunch, LONG nTargetId, LONG x, LONG y, LONG nHeight);
    // The companion out of its area and the object table, the id -1. Update thread.
    void RemoveCompanion();
    // TRUE when the creature is immune to this type or, below spell level 9, to the level.
    BOOL IsTargetShielded(CGameSprite* pSprite) const;

    BOOL IsProjectile() override { return TRUE; }
    // Deletes itself undelivered (only for skips of more than 900 ticks); always FALSE.
    BOOL CompressTime(DWORD nDeltaTime) override;

    // Launches from the source toward the target object (-1 for none) or the point. The
    // projectile must not be touched afterwards: it is in the area, or arrived, or deleted.
    // The base does nothing; the classes that fly own the projectile from here.
    virtual void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight, LONG nReserved);
    // Tells the caller, starts the arrival sound, removes the companion, delivers, leaves the
    // area and the object table and deletes itself. A caller that cannot be had is cleared and
    // the arrival goes on.
    virtual void OnArrival();
    // The arrival without the removal: tells the caller, starts the arrival sound, removes the
    // companion and delivers. For carriers that stay after they arrive.
    void ArriveInPlace();
    // Leaves the area and the object table and deletes itself, delivering nothing. Inside an
    // area's pass the deletion waits for the pass's end.
    virtual void RemoveSelf();
    // The caller, a projectile, told that this one arrived; FALSE when the caller cannot be had.
    BOOL TellCallerArrived(CGameObjectArray& objects);
    // A picture fired at the point: its ends and area taken and, with a target, its effects
    // delivered at once; a picture without effects sends its target no empty message.
    void AimPicture(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y);
    // The target held shared (the caller frees it) while it stands in this projectile's area;
    // otherwise nullptr, and the projectile has removed itself.
    CGameObject* HoldTargetHere();
    // One CMessageAddEffects for the target; a target that is not scripted, or is shielded,
    // gets nothing and the effects are deleted. A target that cannot be had keeps them here.
    virtual void DeliverEffects();
    virtual void OnChildArrived() {}
    // Steps of nSpeed toward (x, y), y stretched by 4/3, with the drift and a jitter drawn
    // from the jitter range added; (1, 1) and FALSE when the projectile stands on the point,
    // which then does not become the target.
    BOOL AimSteps(LONG x, LONG y, LONG nSpeed);
    // A step's end: the drift decays, the position is read from the fixed point, and the
    // companion, when there is one, flies at this height.
    void EndFlightStep();

    WORD m_projectileType = 0; // the number minus 1
    SHORT m_nSpeed = 0;        // ground pixels an update
    LONG m_sourceId = 0;
    LONG m_targetId = 0;       // -1: flies to a point
    LONG m_callerId = -1;      // a projectile told of the arrival
    std::vector<std::unique_ptr<CGameEffect>> m_aEffects;
    WORD m_nTrailColor = 0;
    LONG m_nFixedX = 0;        // 10-bit fixed point, y stretched by 4/3
    LONG m_nFixedY = 0;
    LONG m_nStepX = 0;
    LONG m_nStepY = 0;
    LONG m_nDriftX = 0;
    LONG m_nDriftY = 0;
    LONG m_nJitterMinX = 0;
    LONG m_nJitterMinY = 0;
    LONG m_nJitterMaxX = 0;
    LONG m_nJitterMaxY = 0;
    BOOL m_bHeightWalks = FALSE; // height mode 1: one pixel an update toward the target's middle
    POINT m_ptTarget{0, 0};
    BYTE m_terrainTable[CPROJECTILE_TERRAIN_KINDS] = {};
    WORD m_nDriftDecay = 0;
    BOOL m_bTrail = FALSE;
    DWORD m_dwRenderFlags = 0;
    CGameArea* m_pProjectileArea = nullptr;
    CSound m_sound;
    CResRef m_travelSound;
    BOOL m_bTravelLoop = FALSE;
    CResRef m_arrivalSound;
    BOOL m_bArrivalLoop = FALSE;
    BYTE m_bUseSourceHeight = 0;
    SHORT m_nStartHeightOffset = 0;
    SHORT m_nHeightOffset = 0;
    LONG m_nStartDistance = 0;
    CString m_sCompanionName;
    LONG m_companionId = -1;
    LONG m_nSpellLevel = 0;   // only the low byte is tested
    CResRef m_spellResRef;    // the spell or item that fired it, named in the immunity feedback
    LONG m_nRandom = 0;       // type 305's share of the launch's random number
    BYTE m_nExtra = 0;        // what the factory was given
};
