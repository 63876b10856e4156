#include "CScreenJournal.h"

CScreenJournal::CScreenJournal()
{
    SelectVideoMode(0);
}
