#pragma once

#include "engine/events/Touch.h"

#include <string>

// A touch phase as the tests write it down: "began", "moved", "ended" or "cancelled".
inline std::string touchPhaseName(engine::TouchPhase phase)
{
    switch (phase) {
        case engine::TouchPhase::Began:
            return "began";
        case engine::TouchPhase::Moved:
            return "moved";
        case engine::TouchPhase::Ended:
            return "ended";
        case engine::TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}
