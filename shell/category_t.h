#pragma once

#include <string>

// One category of the category list, handed by value to the question list and
// the play screen.
struct category_t {
    int questionCount = 0;  // questions listed under the category
    int clearedCount = 0;   // those of them cleared
    std::string type;       // base category key, e.g. "beginner"
    std::string name;       // localized display name
    int isCreated = 0;      // 1 for the player's own questions of the level

    // The key the store files the category's questions under: the player's
    // own questions of a level live under the base key with "_c" appended.
    std::string storeKey() const { return isCreated == 0 ? type : type + "_c"; }
};
