/*
 * Maps the Windows library calls onto dlopen, dlsym and dlclose, turning null arguments away
 * first.
 */
#include "platform/Modules.h"

#include <dlfcn.h>
#include <link.h>

HMODULE LoadLibraryA(LPCSTR pszFileName)
{
    if (pszFileName == nullptr || *pszFileName == '\0')
        return nullptr;
    return static_cast<HMODULE>(dlopen(pszFileName, RTLD_NOW | RTLD_LOCAL));
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR pszName)
{
    if (hModule == nullptr || pszName == nullptr)
        return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(hModule, pszName));
}

BOOL FreeLibrary(HMODULE hModule)
{
    if (hModule == nullptr)
        return FALSE;
    return dlclose(hModule) == 0;
}

void KeepLoadedLibraries()
{
    dl_iterate_phdr(
        [](struct dl_phdr_info* pInfo, size_t, void*) {
            const char* pszName = pInfo->dlpi_name;
            // RTLD_NOLOAD only finds the library already mapped, so that RTLD_NODELETE can be set
            // on it. The main program is listed with an empty name and passed over.
            if (pszName != nullptr && *pszName != '\0')
                dlopen(pszName, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
