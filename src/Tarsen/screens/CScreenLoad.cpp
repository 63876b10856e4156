/*
 * Constructs the load screen with video mode 0 selected.
 */
#include "Tarsen/screens/CScreenLoad.h"

CScreenLoad::CScreenLoad()
{
    SelectVideoMode(0);
}
