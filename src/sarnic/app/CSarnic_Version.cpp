// The application object's version strings. A unit of its own, and never joined with others:
// the build stamp comes from the compile's own date and time, so that no compiler cache can
// serve this unit again, and it alone compiles anew in every build.
#include "sarnic/app/CSarnic.h"

#include <cstdlib>

#include "platform/System.h"

void CSarnic::GetVersionString(HINSTANCE /*hInstance*/)
{
    if (GetFileVersionInfoSizeA() == 0)
        return;
    CString sValue;
    g_sBuildText.Empty();
    if (VerQueryValueA("\\StringFileInfo\\040904B0\\PrivateBuild", sValue)) {
        // The stamp is month, day and hour of the build: "%-2.2i%-2.2i%2.2s".
        static const char s_szMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
        static const char s_szDate[] = __DATE__; // "Oct 16 2026"
        static const char s_szTime[] = __TIME__; // "15:36:00"
        CString sDate(s_szDate);
        CString sMonths(s_szMonths);
        int nMonth = sMonths.Find(sDate.Left(3)) / 3 + 1;
        int nDay = atoi(sDate.Mid(4, 2));
        g_sBuildText.Format("%-2.2i%-2.2i%2.2s", nMonth, nDay, s_szTime);
    }
    g_sProductVersion.Empty();
    if (VerQueryValueA("\\StringFileInfo\\040904B0\\ProductVersion", sValue))
        g_sProductVersion = sValue;
    g_sProductName.Empty();
    if (VerQueryValueA("\\StringFileInfo\\040904B0\\ProductName", sValue))
        g_sProductName = sValue;
}
