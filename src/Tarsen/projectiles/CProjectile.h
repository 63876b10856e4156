// CProjectile.h — something flying through an area toward a target. For now the least the
// creatures' held-back launches need: the factory, the launch height and the fire operation
// that hands the projectile to its area; flight, hits and the projectile families come with
// the projectiles.
#pragma once
#include <memory>
#include <vector>

#include "platform/WinTypes.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/res/CResRef.h"

class CGameEffect;

constexpr LONG CPROJECTILE_OBJECT_HEIGHT = 32; // launch height from anything but a creature
constexpr WORD CPROJECTILE_FIRST_ID = 1;         // ids a frame names: the type plus 1
constexpr WORD CPROJECTILE_LAST_ID = 386;
constexpr WORD CPROJECTILE_LAST_VISUAL_GAP = 4096; // ids above it are visual effects

class CProjectile : public CGameObject {
public:
    static constexpr DWORD FLAG_SOURCE_HEIGHT = 0x1; // leaves from its source's height

    explicit CProjectile(WORD nProjectileType);
    ~CProjectile() override;
    CProjectile(const CProjectile&) = delete;
    CProjectile& operator=(const CProjectile&) = delete;

    // A new projectile of the type, the caller's until it is fired. nReserved is the
    // creation argument, kept for the projectile families.
    static CProjectile* CreateProjectile(WORD nProjectileType, CGameObject* pCaster, int nReserved);
    // The visual effect of that number as a projectile, of type 4096 plus the number (the
    // type a fire message names it by).
    // FIXME: the effect's components come with the visual-effect projectiles.
    static CProjectile* CreateEffectProjectile(WORD nEffect);
    // Whether the factory builds something for the id a frame carries (the type plus 1): a
    // projectile for 1-386, a visual effect above 4096.
    static BOOL IsKnownId(WORD nId);
    // Projectiles the factory has made since the program started.
    static int s_nCreated;
    // Carried to what it hits; the projectile owns it.
    void AddEffect(CGameEffect* pEffect);
    // The launch height: 0 without FLAG_SOURCE_HEIGHT, CPROJECTILE_OBJECT_HEIGHT for a source
    // that is not a creature.
    // FIXME: a creature's own launch height comes from its animation.
    LONG GetSourceHeight(CGameObject* pSource) const;
    // Enters the object table and the area toward the target; the area owns it from then on
    // (a full table destroys it). The projectile must not be touched afterwards. nReserved is
    // passed on for the projectile families (a script's launch gives its kind); none reads it.
    virtual void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG nTargetX, LONG nTargetY, LONG nHeight,
                      LONG nReserved);
    // Leaves its area and the object table and destroys itself; the caller holds it.
    void RemoveFromArea() override;

    WORD m_projectileType;
    LONG m_targetId = -1;
    LONG m_sourceId = -1;
    POINT m_ptTarget{-1, -1};
    LONG m_nRandom = 0;       // type 304's share of the launch's random number
    BYTE m_nSpellLevel = 0;   // of a memorised spell it carries
    CResRef m_spellResRef;    // the spell it carries, empty for none
    DWORD m_dwFlags = 0;
    BYTE m_nCreationArgument = 0; // what the factory was given
    LONG m_nLaunchHeight = 0;     // the height it was fired from
    std::vector<std::unique_ptr<CGameEffect>> m_aEffects; // handed on when it hits
};
