#pragma once

#include <string>

// One row of the category list.
struct cellTypes_t {
    static constexpr int kCategory = 0;
    static constexpr int kHeading = 1;
    static constexpr int kAllReset = 2;

    int kind = kCategory;
    int index = 0;      // a category row's position in the list of categories
    std::string title;  // a heading row's text
};
