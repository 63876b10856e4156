#include "Tarsen/screens/CScreenJournal.h"

CScreenJournal::CScreenJournal()
{
    SelectVideoMode(0);
}
