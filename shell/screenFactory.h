#pragma once

#include "engine/core/Scene.h"
#include "shell/category_t.h"

// The game's screens, made by kind through the one factory the shell owns: each screen
// registers how its scene is made, and every change of screen asks the factory, so no screen
// includes another.
enum class ScreenKind { CategorySelect, QuestionSelect, NumberPlace };

// What one screen hands to the next, by value.
struct ScreenArguments {
    category_t category;
    int questionId = 0;
    int offsetIdx = 0;  // the row of the question list to show again
};

using SceneMaker = engine::Scene* (*)(const ScreenArguments& arguments);
// Told of the running scene when the app goes to the background.
using BackgroundSaver = void (*)(engine::Scene* runningScene);

// Registers a screen while the program starts: one static object of this type in the
// screen's folder. The screens' libraries are linked whole, so the objects are never dropped.
struct ScreenRegistration {
    ScreenRegistration(ScreenKind kind, SceneMaker make, BackgroundSaver saveOnBackground = nullptr);
};

// A new scene of that screen; null (with a message) when no such screen is registered.
engine::Scene* createScreenScene(ScreenKind kind, const ScreenArguments& arguments = {});

// Replaces the running screen by a new one of that kind, through replaceScene's fade.
void transScreen(ScreenKind kind, const ScreenArguments& arguments = {});

// Lets every registered screen save what it must of the running scene.
void saveScreensOnBackground(engine::Scene* runningScene);
