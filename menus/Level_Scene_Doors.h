/*
 * Six thin subclasses of DoorScene that differ only in the row of doorSceneRows() their
 * constructor passes to the base. The static scene() and create() name the concrete class as the
 * template argument, so what gets built runs that class's constructor and so picks up its row. The
 * level map passes the scene() functions as plain function pointers, so all six must keep the same
 * signature without arguments.
 */
#pragma once
#include <memory>

#include "menus/DoorScene.h"

// The six door scenes, one per level; each is the door scene with its row.
class Level_Scene_Doors : public DoorScene {
public:
    // Rows count from 0 and levels from 1: level 1 takes row 0, Level_Scene_Doors_2 takes row 1.
    Level_Scene_Doors() : DoorScene(doorSceneRows()[0]) {}
    static std::unique_ptr<engine::Scene> scene() { return makeScene<Level_Scene_Doors>(); }
    static std::unique_ptr<Level_Scene_Doors> create() { return makeLayer<Level_Scene_Doors>(); }
};

class Level_Scene_Doors_2 : public DoorScene {
public:
    Level_Scene_Doors_2() : DoorScene(doorSceneRows()[1]) {}
    static std::unique_ptr<engine::Scene> scene() { return makeScene<Level_Scene_Doors_2>(); }
    static std::unique_ptr<Level_Scene_Doors_2> create() { return makeLayer<Level_Scene_Doors_2>(); }
};

class Level_Scene_Doors_3 : public DoorScene {
public:
    Level_Scene_Doors_3() : DoorScene(doorSceneRows()[2]) {}
    static std::unique_ptr<engine::Scene> scene() { return makeScene<Level_Scene_Doors_3>(); }
    static std::unique_ptr<Level_Scene_Doors_3> create() { return makeLayer<Level_Scene_Doors_3>(); }
};

class Level_Scene_Doors_4 : public DoorScene {
public:
    Level_Scene_Doors_4() : DoorScene(doorSceneRows()[3]) {}
    static std::unique_ptr<engine::Scene> scene() { return makeScene<Level_Scene_Doors_4>(); }
    static std::unique_ptr<Level_Scene_Doors_4> create() { return makeLayer<Level_Scene_Doors_4>(); }
};

class Level_Scene_Doors_5 : public DoorScene {
public:
    Level_Scene_Doors_5() : DoorScene(doorSceneRows()[4]) {}
    static std::unique_ptr<engine::Scene> scene() { return makeScene<Level_Scene_Doors_5>(); }
    static std::unique_ptr<Level_Scene_Doors_5> create() { return makeLayer<Level_Scene_Doors_5>(); }
};

class Level_Scene_Doors_6 : public DoorScene {
public:
    // The highest row used here, so doorSceneRows() must hold at least six.
    Level_Scene_Doors_6() : DoorScene(doorSceneRows()[5]) {}
    static std::unique_ptr<engine::Scene> scene() { return makeScene<Level_Scene_Doors_6>(); }
    static std::unique_ptr<Level_Scene_Doors_6> create() { return makeLayer<Level_Scene_Doors_6>(); }
};
