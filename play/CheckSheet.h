#pragma once

#include <picojson.h>

#include <string>

// The check sheet: a state per digit 1..9, stored as the JSON object {"1":0,...,"9":0}.
// 0 none, 1 check, 2 batsu (a cross).
class CheckSheet {
public:
    static constexpr int kNone = 0;
    static constexpr int kCheck = 1;
    static constexpr int kBatsu = 2;

    CheckSheet();

    int getState(int digit) const;
    // Steps the digit's state none -> check -> batsu -> none and returns the new state.
    int changeState(int digit);

    const picojson::object& getChecks() const { return checks; }
    std::string checksText() const;

    // Takes a stored sheet when it is an object; a digit without a usable state is none.
    void restore(const picojson::value& stored);

private:
    picojson::object checks;
};
