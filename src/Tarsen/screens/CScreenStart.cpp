/*
 * Constructs the title screen in video mode 0, nothing more.
 */
#include "Tarsen/screens/CScreenStart.h"

CScreenStart::CScreenStart()
{
    SelectVideoMode(0);
}
