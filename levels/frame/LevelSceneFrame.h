#pragma once
// The base of every treatment scene: creation prologue, HUD, hand hints,
// touch conversion and sound button, touch lock, looped sounds, the
// leave-level popup and the completion panel. A scene's own pictures, tools
// and steps live in its subclass; what differs per scene lives in its row of
// the frame table (LevelSceneTable.h).
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Screen.h"
#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/NodeRef.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/frame/LevelSceneTable.h"

class LevelSceneFrame : public engine::Layer {
public:
    explicit LevelSceneFrame(const std::string& sceneName);

    const LevelSceneRow& row() const { return *row_; }

    // --- HUD ---------------------------------------------------------------
    void SoundBtnClicked();
    // LevelScene6's name for the same toggle.
    void Sound_Clicked() { SoundBtnClicked(); }
    void Click_Sound();

    // --- leave-level popup ---------------------------------------------------
    void Map_Popup(engine::Ref* sender);
    void Map_Screen(engine::Ref* sender);
    void NO_Button(engine::Ref* sender);
    bool isPopupOpen() const { return popupOpen_; }

    // --- completion panel ----------------------------------------------------
    void Complete_Level();
    void Points_1() { popPoint(1); }
    void Points_2() { popPoint(2); }
    void Points_3() { popPoint(3); }
    void Points_4() { popPoint(4); }
    void Points_5() { popPoint(5); }
    void Done();
    void GoNext(engine::Ref* sender);
    // Level 5's name for the OK button's callback.
    void goNext(engine::Ref* sender) { GoNext(sender); }

    // --- stress runs -----------------------------------------------------------
    // A problem: activeTool holding no value of the scene, a loop's playing
    // flag that is neither 0 nor 1, or set while its effect no longer plays,
    // or a tool's rub loop that plays on with no finger down and no lock
    // though its tool was put away (an up that never came). The loops whose
    // flags are set are the scene's.
    void checkState(std::vector<std::string>& problems, std::vector<unsigned>& loops) const override;

    // Frame members, public so tests and dumps can read them.
    engine::Vec2 touchPoint;
    engine::Size visibleSize;
    engine::Vec2 layoutScale;
    engine::NodeRef<engine::Sprite> background;
    engine::NodeRef<engine::Sprite> soundButton;
    engine::NodeRef<engine::MenuItemImage> mapItem;
    engine::NodeRef<engine::Menu> mapMenu;
    engine::NodeRef<engine::Sprite> mapCopy;
    engine::NodeRef<engine::Sprite> handDown;
    engine::NodeRef<engine::Sprite> handRight;
    engine::NodeRef<engine::Sprite> handLeft;
    int activeTool = 0;

    // Ambient loops (which one a scene has is in its row).
    unsigned crySoundId = 0;
    int crySoundPlaying = 0;
    unsigned laughSoundId = 0;
    int laughSoundPlaying = 0;

    engine::NodeRef<engine::Sprite> popupPanel;
    engine::NodeRef<engine::MenuItemImage> yesItem;
    engine::NodeRef<engine::MenuItemImage> noItem;
    engine::NodeRef<engine::Menu> popupMenu;

    engine::NodeRef<engine::Sprite> rewardPanel;
    engine::NodeRef<engine::Sprite> barFrame;
    engine::NodeRef<engine::Sprite> barFill;
    engine::NodeRef<engine::Sprite> barCover;
    std::array<engine::NodeRef<engine::Sprite>, 5> pointMarkers{};
    engine::NodeRef<engine::Label> scoreLabel;
    engine::NodeRef<engine::MenuItemImage> okItem;
    engine::NodeRef<engine::Menu> okMenu;

protected:
    // Builds a scene holding one new layer of type T (the scene factories).
    template <class T>
    static std::unique_ptr<T> createLayer() {
        return ::createLayer<T>();
    }
    template <class T>
    static std::unique_ptr<engine::Scene> sceneWith() {
        return sceneWithLayer<T>();
    }

    // --- creation prologue, each called at its row of the scene's layout ---
    // Reads the visible size and computes layoutScale.
    void readLayout();
    engine::Vec2 design(float x, float y) const { return {x * layoutScale.x, y * layoutScale.y}; }
    // A picture at a design position with the layout scale, named after its
    // member; z 0 adds it without an explicit z-order.
    engine::Sprite* addSprite(const std::string& file, engine::Vec2 designPos, int z, const std::string& member);
    // The marker ring ("L2_mark_01.png") that shows where a tool goes: hidden
    // until a step shows it, turning once every 3 s.
    engine::Sprite* addRing(engine::Vec2 designPos, int z, const std::string& member);
    engine::Sprite* addBackground(const std::string& file);
    void addMapCopy();
    // The standard hand hints of the row, with their actions.
    void addHandHints();
    // The same two one at a time, for layouts that put pictures between them.
    void addHandDown();
    void addHandRight();
    void startAmbientSound();
    void addSoundButton();
    void addMapButton();
    void addTouchListener();

    // --- touch handling ------------------------------------------------------
    // The scene's handlers, called through the frame's listener; a cancelled
    // touch comes as its up. The active tool belongs to one finger, the tool
    // finger: the one that picked it, or the first to touch while a step has
    // set activeTool with no finger on it. Only the tool finger's moves come
    // to onTouchMoved. Every finger's down and up come, so a tap does what it
    // does whoever holds the tool; the up is told whether it is the tool
    // finger's, and only that one puts the tool away (releaseActiveTool).
    // Another finger that picks a tool takes over (pickTool).
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event, bool toolFinger);
    // The touch-up branch of the active tool, as the scene's level gives it
    // (tool home, activeTool 0, resting face, the step's loop stopped); it
    // does nothing for a tool without one. The tool finger's up runs it, and
    // so does a take-over, for the finger it takes the tool from.
    virtual void releaseActiveTool() {}
    // Stores the touch in scene space in touchPoint.
    void convertTouch(engine::Touch* touch);
    // Head of every touch down: conversion, then the sound button and its pulse.
    void beginTouch(engine::Touch* touch);
    // Head of every touch up: conversion, then the row's debug line.
    void endTouch(engine::Touch* touch);
    bool touches(const engine::Node* sprite) const;
    static bool meet(const engine::Node* a, const engine::Node* b);
    // Raises a picked tool above the tray and makes it the active tool, held
    // by the finger whose down picks it. When another finger holds a tool,
    // that finger's up will not put it away, so a pick first releases it.
    void pickTool(engine::Node* tool, int index, int z = 10);
    // The same for a tool that is not raised.
    void holdTool(int index);

    // --- touch lock ------------------------------------------------------------
    // The lock has holders: the scene layer's own listeners are paused while
    // any of them holds it and resumed only when the last lets go, so closing
    // the popup cannot free the tools in the middle of a scene's animation,
    // nor the end of an animation free them under the open popup. Scenes whose
    // own locks can overlap take kSceneHold << n for the others.
    enum TouchHold : unsigned {
        kPopupHold = 1u << 0,
        kPanelHold = 1u << 1,  // the completion panel's, never released
        kSceneHold = 1u << 2,
    };
    void lockTouches(unsigned hold = kSceneHold);
    void unlockTouches(unsigned hold = kSceneHold);
    bool touchesLocked() const { return touchHolds_ != 0; }
    bool holdsTouches(unsigned hold) const { return (touchHolds_ & hold) != 0; }

    // --- sounds ----------------------------------------------------------------
    // Plays an effect once when MUSIC is 1.
    static void playSound(const char* file);
    // Looped sound handle: started only with MUSIC 1 and not playing; stopped
    // only while playing, whatever MUSIC is. A loop still playing when the
    // scene goes away is stopped then: a rub whose touch up was lost (a
    // second finger, the popup's lock, a fade) must not loop on the next screen.
    void startLoop(const char* file, unsigned& id, int& playing);
    // A loop that plays while the active tool rubs, which that tool's
    // touch-up branch stops: the stress runs check that it never outlives
    // its tool.
    void startRubLoop(const char* file, unsigned& id, int& playing);
    static void stopLoop(unsigned& id, int& playing);
    void onExit() override;
    void stopAmbientSound();

    // A star burst at a design position (the system itself unscaled).
    void addStars(float x, float y);
    // Complete_Level after the row's delay.
    void scheduleCompletion();
    // Whether Complete_Level builds its panel once it has stopped the ambient
    // loop (rows with completeStopsAmbient only).
    virtual bool completionAllowed() const { return true; }
    // The values activeTool may hold: 0 to the row's tools.
    virtual bool isToolCode(int code) const { return code >= 0 && code <= row_->tools; }

private:
    struct LoopHandle {
        unsigned* id;
        int* playing;
        const char* file;
        int tool;  // the tool whose rub it is (startRubLoop), else 0
    };
    std::vector<LoopHandle> loopHandles_;
    void keepLoop(const char* file, unsigned& id, int& playing, int tool);
    enum class TouchStep { Down, Move, Up };
    bool heardTouch(engine::Touch* touch, TouchStep step, engine::Event* event);
    // Before a pick: releases the tool another finger holds.
    void takeOver();
    void popPoint(int k);
    // The id and playing flag of the row's ambient loop (it has one).
    std::pair<unsigned*, int*> ambientHandle();

    const LevelSceneRow* row_;
    // Held from the scene's first steady frame on (readPicturesAhead).
    std::vector<std::shared_ptr<engine::Texture>> picturesAhead_;
    void readPicturesAhead();
    bool popupOpen_ = false;
    unsigned touchHolds_ = 0;
    // The finger that holds the active tool, -1 while none does.
    int toolFinger_ = -1;
    // The finger whose touch the scene's handler is hearing, -1 outside one.
    int touchFinger_ = -1;
    // How many touches of the frame's listener have been dropped so far.
    unsigned droppedTouches_ = 0;
};
