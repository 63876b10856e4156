/*
 * Constructs the save screen with video mode 0 selected.
 */
#include "Tarsen/screens/CScreenSave.h"

CScreenSave::CScreenSave()
{
    SelectVideoMode(0);
}
