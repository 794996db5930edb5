#pragma once

// When the game shows an interstitial ad and when it asks for a store review.
// Two counters in the stored user settings drive it: arrivals on the category
// list and cleared puzzles. A clear only marks an ad or a review as due; the
// question list shows what is due when it has finished appearing.
class PromptPolicy {
public:
    enum class Prompt { none, review, ad };

    static constexpr int arrivalPeriod = 8;
    static constexpr int adClearPeriod = 2;
    static constexpr int reviewClearPeriod = 23;

    // The category list has finished appearing: counts the arrival and
    // returns true when an interstitial ad is to be shown now.
    static bool countArrival();

    // One puzzle was cleared (called by the play screen once its result is saved).
    static void countClear();

    // The question list has finished appearing: takes the due prompt off the
    // books and returns it. A due review wins and leaves a due ad waiting.
    static Prompt takeDuePrompt();

    // The player accepted the review request: no request is made again.
    static void acceptReview();
};
