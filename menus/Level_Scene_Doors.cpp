/*
 * Hands each of the six door classes to REGISTER_SCENE with its own static scene() maker; the
 * classes themselves live wholly in the header.
 */
#include "menus/Level_Scene_Doors.h"

#include "engine/SceneRegistry.h"

REGISTER_SCENE(Level_Scene_Doors, Level_Scene_Doors::scene);
REGISTER_SCENE(Level_Scene_Doors_2, Level_Scene_Doors_2::scene);
REGISTER_SCENE(Level_Scene_Doors_3, Level_Scene_Doors_3::scene);
REGISTER_SCENE(Level_Scene_Doors_4, Level_Scene_Doors_4::scene);
REGISTER_SCENE(Level_Scene_Doors_5, Level_Scene_Doors_5::scene);
REGISTER_SCENE(Level_Scene_Doors_6, Level_Scene_Doors_6::scene);
