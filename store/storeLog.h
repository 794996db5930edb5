#pragma once

#include <functional>
#include <string>

// The store's one way to say what went wrong where no caller can: a line for the person who
// runs the game ("store: ..."). The shell connects it to the engine's log; until then, and in
// the tools and tests, the lines go to standard error.
using StoreLogSink = std::function<void(const std::string& line)>;
void setStoreLogSink(StoreLogSink sink);

void storeLog(const std::string& line);
