#pragma once
// The rifle selection lives with the menu; gameplay code includes it from here for the chosen rifle and
// skin (weaponselection::gunumber / skinnumber).
#include "game/menu/weapon_selection.h"
