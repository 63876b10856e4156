// VelkaraCProjectilePortal: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectilePortal.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameStatic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

// Does its work in one step once it is placed: it turns the matching statics in range, fires an
// effect at each fixed point and removes itself. The statics are found by a range query and then
// checked by object type and animation name, so other objects in range stay as they are.
VelkaraCProjectilePortal::VelkaraCProjectilePortal() : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectilePortal");
    // Allegiance 127, every other kind 255 and instance 0x80000000: the static objects.
    itsTargetType = CAIObjectType::INACTIVE;
}

void VelkaraCProjectilePortal::AIUpdate()
{
    // With neither flag set it has not been placed yet: it goes straight to its target point and
    // arrives there, and the query below runs around that point in the same tick.
    if (itsBurstFlag == 0 && itsFlyFlag == 0) {
        m_pos = m_ptTarget;
        OnArrival();
    }
    std::vector<LONG> aIds;
    const DWORD bUnscripted = itsAffectUnscriptedFlag;
    // Raised for this one query and put back right after it, so the object's own setting is
    // unchanged afterwards.
    itsAffectUnscriptedFlag = 1;
    QueryRange(itsTargetType, itsRadius, FALSE, aIds);
    itsAffectUnscriptedFlag = bUnscripted;
    for (LONG nId : aIds) {
        AreaClassHold object(nId);
        if (!object.Ok())
            return; // the whole step again next tick
        if (object.Get()->GetObjectType() != CGameObject::TYPE_STATIC)
            continue;
        CGameStatic* pStatic = static_cast<CGameStatic*>(object.Get());
        if (pStatic->m_animation.m_cResCell.GetResRef() != VELKARACPROJECTILEAREACLASSES_PORTAL_STATIC)
            continue;
        // Area data may hold any sequence: one outside the eight turns is left alone.
        const WORD nSequence = pStatic->m_animation.m_nCurrentSequence;
        // Half of eight steps on, wrapping round: 1 becomes 5 and 6 becomes 2.
        if (nSequence <= 7)
            pStatic->m_animation.SequenceSet((WORD)((nSequence + 4) % 8));
    }
    for (const POINT& pt : VELKARACPROJECTILEAREACLASSES_PORTAL_POINTS) {
        CProjectile* pEffect = CreateEffectProjectile(VELKARACPROJECTILEAREACLASSES_PORTAL_EFFECT);
        // An effect that cannot be made costs only its own point; the others are still fired.
        if (pEffect == nullptr)
            continue;
        // The message is queued only when the global object exists, but the effect is fired here
        // either way.
        if (g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageFireProjectile(VELKARACPROJECTILEAREACLASSES_PORTAL_MESSAGE_TYPE, m_id, pt, 0, m_id, 0),
                FALSE);
        // The pointer is not used after this call, since a projectile may delete itself inside
        // Fire.
        pEffect->Fire(ActingArea(), m_id, -1, pt.x, pt.y, 0, 0);
    }
    RemoveSelf();
}
