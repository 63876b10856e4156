// CGameAreaSpellCast.h — the CAST_SPELL effect aimed at an area object (a door, a container or
// a trigger region): the effect's source casts the effect's spell at the object, an action
// queued for the source.
#pragma once

class CGameAIBase;
class CGameEffect;

void CastSpellAtObject(CGameAIBase& target, const CGameEffect& effect);
