/*
 * Constructs the movies screen with video mode 0 selected.
 */
#include "Tarsen/screens/CScreenMovies.h"

CScreenMovies::CScreenMovies()
{
    SelectVideoMode(0);
}
