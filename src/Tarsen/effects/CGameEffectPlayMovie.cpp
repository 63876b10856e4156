/*
 * Plays the movie named by the effect's resource, provided the name passes a character check and
 * the projector finds a file for it. The effect is finished after one attempt, whatever comes of
 * it.
 */
#include "Tarsen/effects/CGameEffectPlayMovie.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/CTarsenProjector.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CString.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr int PLAY_MOVIE_NAME_MAX = 8;

// A resource name: nothing that could leave the folders it is looked up in.
BOOL IsPlainMovieName(const CString& sName)
{
    if (sName.IsEmpty() || sName.GetLength() > PLAY_MOVIE_NAME_MAX)
        return FALSE;
    // Dots, slashes, colons and spaces all fail here, so a name such as "../A" cannot form a path.
    // "#" and "-" pass along with letters, digits and "_".
    for (int i = 0; i < sName.GetLength(); ++i) {
        const char ch = sName[i];
        const BOOL bLetter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        if (!bLetter && !(ch >= '0' && ch <= '9') && ch != '_' && ch != '#' && ch != '-')
            return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL CGameEffectPlayMovie::FindMovieFile(const CResRef& movie, CString& sPath)
{
    // Emptied first, so a refused name never leaves the caller with an old path.
    sPath.Empty();
    const CString sName = movie.FormatResRef();
    if (!IsPlainMovieName(sName)) {
        CString sLine;
        sLine.Format("PLAYMOVIE: \"%s\" is no movie resource name; nothing plays", sName.GetString());
        SnReport(__LINE__, __FILE__, sLine);
        return FALSE;
    }
    return CTarsenProjector::FindMovie(movie, sPath);
}

LONG CGameEffectPlayMovie::ApplyEffect(CGameSprite*)
{
    // Set before the search, so a missing movie is not looked for again on every pass.
    m_done = TRUE;
    CString sPath;
    if (!FindMovieFile(m_resource, sPath))
        return 1;
    if (ScreenOf<CScreenWorld>() != nullptr)
        ScreenOf<CScreenWorld>()->PlayMovie(m_resource, 0);
    return 1;
}
