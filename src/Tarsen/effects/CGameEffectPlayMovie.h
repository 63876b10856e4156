// CGameEffectPlayMovie.h — a movie on the world screen (opcode 152), once. The name comes from the
// effect's data and is taken only as a plain resource name found in the override or data folder.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CString;

class CGameEffectPlayMovie : public CGameEffectCopy<CGameEffectPlayMovie> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // The path of the movie: the resource name (letters, digits and "_", at most 8) with ".mve"
    // in the override or the data folder. FALSE, reported, for any other name; FALSE for a
    // movie in neither folder.
    static BOOL FindMovieFile(const CResRef& movie, CString& sPath);
};
