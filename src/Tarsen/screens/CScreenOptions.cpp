#include "CScreenOptions.h"

CScreenOptions::CScreenOptions()
{
    SelectVideoMode(0);
}
