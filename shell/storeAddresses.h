#pragma once

// The store pages the game opens: this app's page (the review button and an accepted review
// request) and the developer's page (the more-apps button). The developer's store name is
// "NumberPlace Studio", URL-encoded in its address.
inline constexpr const char* kAppStorePage = "https://play.google.com/store/apps/details?id=org.numberplace";
inline constexpr const char* kDeveloperStorePage =
    "https://play.google.com/store/apps/developer?id=NumberPlace%20Studio";
