/*
 * Constructs the options screen with video mode 0 selected.
 */
#include "Tarsen/screens/CScreenOptions.h"

CScreenOptions::CScreenOptions()
{
    SelectVideoMode(0);
}
