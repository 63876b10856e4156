#include "Tarsen/screens/CTarsenProjector.h"

#include "Tarsen/CTarsenSarnic.h"
#include "platform/Files.h"

namespace {

constexpr LPCSTR PROJECTOR_MOVIE_FOLDERS[] = {"hd0:\\override\\", "hd0:\\data\\", "cd2:\\data\\"};
constexpr LPCSTR PROJECTOR_MOVIE_EXTENSION = ".mve";

} // namespace

CTarsenProjector::CTarsenProjector()
{
    SelectVideoMode(0);
}

void CTarsenProjector::PlayMovie(const CResRef& movie)
{
    if (movie.IsEmpty())
        return;
    m_aQueue.clear();
    StartMovie(movie);
}

void CTarsenProjector::QueueMovie(const CResRef& movie)
{
    m_aQueue.push_back(movie);
}

BOOL CTarsenProjector::FindMovie(const CResRef& movie, CString& sPath)
{
    sPath.Empty();
    if (movie.IsEmpty() || g_pSarnic == nullptr)
        return FALSE;
    for (LPCSTR pszFolder : PROJECTOR_MOVIE_FOLDERS) {
        const CString sResolved =
            g_pSarnic->cDimm.ResolvePath(CString(pszFolder) + movie.FormatResRef() + PROJECTOR_MOVIE_EXTENSION);
        WIN32_FIND_DATAA data;
        HANDLE hFind = FindFirstFileA(sResolved, &data);
        if (hFind == INVALID_HANDLE_VALUE)
            continue;
        FindClose(hFind);
        sPath = sResolved;
        return TRUE;
    }
    return FALSE;
}

void CTarsenProjector::StartMovie(const CResRef& movie)
{
    if (movie.IsEmpty())
        return;
    m_currentMovie = CResRef();
    if (!FindMovie(movie, m_sPath))
        return;
    m_currentMovie = movie;
}
